#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTableView>
#include <array>
#include <optional>

#include "installation/ClubMap.h"

// The colours a DMX map fills its channels with, one per shade.
struct DmxMapColours {
  std::array<QColor, 4> shades;  // indexed by ChannelShade
};

// One universe of the DMX maps: 20 channels a row, 26 rows, each cell coloured by what occupies
// its channel and telling a screen reader the channel and the fixture on it.
class TDmxMapModel : public QAbstractTableModel {
 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 26;

  explicit TDmxMapModel(QObject* parent = nullptr);

  void setMap(int universe, const ClubMap& map, const LuClub& club, const DmxMapColours& colours);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The channel within the universe (0-based) a cell shows; nothing for the cells past 512.
  static std::optional<int> channelAt(const QModelIndex& index);

  std::array<QColor, kUniverseSize> colours_;
  std::array<QString, kUniverseSize> texts_;
};

// The view of one universe, sized to show every cell without scrolling.
class TDmxMap : public QTableView {
 public:
  explicit TDmxMap(QWidget* parent = nullptr);

  void setMap(int universe, const ClubMap& map, const LuClub& club, const DmxMapColours& colours);

 private:
  TDmxMapModel* model_;
};
