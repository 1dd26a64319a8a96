/*
 * Builds a two-column table of channel and value pairs, one row per pair in the order given, and
 * places it alone in a vertical layout inside a dialog.
 */
#include "playback/seqeditor/fSceneProperties.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/GuiText.h"

TScenePropertiesForm::TScenePropertiesForm(const std::vector<SceneChannelValue>& channels, QWidget* owner)
    : QDialog(owner) {
  setObjectName("TScenePropertiesForm");
  setWindowTitle(tr8("Scene properties"));
  // The row count is set up front from channels.size(), so each setItem below fills a row that
  // already exists; an empty list gives a table with only its header.
  auto* grid = new QTableWidget(static_cast<int>(channels.size()), 2, this);
  grid->setObjectName("ChannelsGrid");
  grid->setAccessibleName(tr8("Scene properties"));
  grid->setHorizontalHeaderLabels({tr8("Channel"), tr8("Value")});
  grid->verticalHeader()->hide();
  // The cells hold copies of the numbers, and with no edit triggers they cannot be changed from
  // the table.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (std::size_t i = 0; i < channels.size(); ++i) {
    grid->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::number(channels[i].channel)));
    grid->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::number(channels[i].value)));
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid);
}
