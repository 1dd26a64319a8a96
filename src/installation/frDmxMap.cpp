/*
 * Shows one DMX universe as a fixed table of coloured cells. setMap copies that universe's slice
 * of the club-wide map into per-channel colour and text arrays and reports the whole table
 * changed. data serves these arrays as the background, tooltip and accessible text. channelAt maps
 * cells to channels row by row and rejects the cells past the universe's end, which then have no
 * data and no flags. TDmxMap sets up the view with fixed-size cells and no scroll bars, and passes
 * setMap through to its model.
 */
#include "installation/frDmxMap.h"

#include <QHeaderView>

#include "controls/GuiText.h"

namespace {

constexpr int kCellWidth = 13;
constexpr int kCellHeight = 10;
constexpr int kLabelPoints = 6;

// A channel counts as free both when it has no fixture and when the club no longer finds that
// fixture; an unnamed fixture is shown by its type's name.
QString occupantOf(const MapChannel& channel, const LuClub& club) {
  if (!channel.fixture) return tr8("free");
  const auto fixture = club.at(*channel.fixture);
  if (!fixture) return tr8("free");
  const QString name = toQ(fixture->name.empty() ? LuClub::typeOf(*fixture).name : fixture->name);
  return channel.shade == ChannelShade::Selected ? tr8("%1 (selected)").arg(name) : name;
}

}  // namespace

TDmxMapModel::TDmxMapModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDmxMapModel::setMap(int universe, const ClubMap& map, const LuClub& club, const DmxMapColours& colours) {
  for (int i = 0; i < kUniverseSize; ++i) {
    // Universe 1 starts at map[kUniverseSize], universe 0 at map[0].
    const MapChannel& channel = map[static_cast<std::size_t>(universe * kUniverseSize + i)];
    // The shade's enum value picks its colour from the four given.
    colours_[static_cast<std::size_t>(i)] = colours.shades[static_cast<std::size_t>(channel.shade)];
    // Channels are numbered from 1 in the text.
    texts_[static_cast<std::size_t>(i)] = tr8("Channel %1: %2").arg(i + 1).arg(occupantOf(channel, club));
  }
  // One signal covers every cell, including the unused ones past the last channel.
  Q_EMIT dataChanged(index(0, 0), index(kRows - 1, kColumns - 1));
}

int TDmxMapModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRows; }

int TDmxMapModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

std::optional<int> TDmxMapModel::channelAt(const QModelIndex& index) {
  if (!index.isValid()) return std::nullopt;
  // Channels run row by row: row 2, column 5 gives 2 × 20 + 5 = 45, which is channel 46 to the
  // user. The 26 × 20 = 520 cells run past the universe, so the extra ones are rejected.
  const int channel = index.row() * kColumns + index.column();
  if (channel >= kUniverseSize) return std::nullopt;
  return channel;
}

QVariant TDmxMapModel::data(const QModelIndex& index, int role) const {
  const auto channel = channelAt(index);
  if (!channel) return {};
  const auto i = static_cast<std::size_t>(*channel);
  switch (role) {
    case Qt::BackgroundRole:
      return colours_[i];
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
      return texts_[i];
    default:
      return {};
  }
}

QVariant TDmxMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Each row is labelled with its first channel, counted from 1, so row 2 reads 41; columns would
  // read 1 to 20, but that header is hidden.
  return orientation == Qt::Vertical ? section * kColumns + 1 : section + 1;
}

Qt::ItemFlags TDmxMapModel::flags(const QModelIndex& index) const {
  return channelAt(index) ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

TDmxMap::TDmxMap(QWidget* parent) : QTableView(parent), model_(new TDmxMapModel(this)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->hide();
  QHeaderView& rows = *verticalHeader();
  QFont font = rows.font();
  font.setPointSize(kLabelPoints);
  rows.setFont(font);
  rows.setMinimumSectionSize(kCellHeight);
  rows.setDefaultSectionSize(kCellHeight);
  rows.setSectionResizeMode(QHeaderView::Fixed);
  rows.setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  horizontalHeader()->setMinimumSectionSize(kCellWidth);
  horizontalHeader()->setDefaultSectionSize(kCellWidth);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Space for the frame on both sides.
  const int frame = 2 * frameWidth();
  // Width is the row labels plus 20 × 13 = 260 pixels; height is 26 × 10 = 260 pixels.
  setFixedSize(rows.sizeHint().width() + TDmxMapModel::kColumns * kCellWidth + frame,
               TDmxMapModel::kRows * kCellHeight + frame);
}

void TDmxMap::setMap(int universe, const ClubMap& map, const LuClub& club, const DmxMapColours& colours) {
  model_->setMap(universe, map, club, colours);
}
