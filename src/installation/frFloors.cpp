/*
 * The floor area: on the left, a group panel with the Solo/Multi and width buttons and one button
 * per group; on the right, a tab widget holding one TFloorPage per page caption, each page holding
 * a TFloorIcon for each fixture on it. Icons and group buttons keep only an index into the LuIcons
 * and LuGroups models and paint from them. Their mouse events are passed to TFloorArea, which
 * drives the model and then moves the widgets to the model's coordinates. rebuild recreates all
 * pages and icons after pages or fixtures change, and makeGroupButtons does the same for the
 * groups. selectionChanged is emitted after any change to the selection. Icon pictures are decoded
 * once per type id and cached until the next rebuild.
 */
#include "installation/frFloors.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <string>

#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "controls/fNameForm.h"
#include "controls/fTranslate.h"
#include "installation/GroupButtons.h"
#include "installation/Icons.h"
#include "library/Library.h"

namespace {

constexpr int kGroupCaptionHeight = 9;
constexpr int kGroupCaptionPoints = 8;
// When the cursor is fewer pixels than this above the window's bottom, the group name form opens
// above the cursor instead of below it.
constexpr int kNearWindowBottom = 100;
const QColor kGroupGreen(0, 128, 0);

struct StateColours {
  QColor panel;
  QColor caption;
};

// Each state value picks a panel and caption colour; any value not listed gets the default pair.
StateColours coloursOf(std::uint8_t state, const QPalette& palette) {
  switch (state) {
    case 0:
      return {palette.color(QPalette::Button), QColor(128, 128, 128)};
    case 2:
      return {palette.color(QPalette::Base), QColor(0, 0, 128)};
    case 3:
      return {palette.color(QPalette::Base), QColor(255, 0, 0)};
    default:
      return {palette.color(QPalette::Button), QColor(0, 128, 0)};
  }
}

// The picture stretched over the whole panel, the caption strip over its bottom.
void paintPanel(QWidget& widget, const StateColours& colours, const QPixmap& picture, const QString& caption,
                int captionHeight, int captionPoints) {
  QPainter painter(&widget);
  const QRect all = widget.rect();
  // The panel colour goes down first, so it shows through the masked parts of the picture.
  painter.fillRect(all, colours.panel);
  if (!picture.isNull()) painter.drawPixmap(all, picture);
  const QRect strip(0, all.height() - captionHeight, all.width(), captionHeight);
  painter.fillRect(strip, colours.caption);
  QFont font = painter.font();
  font.setPointSize(captionPoints);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // A caption too wide for the strip is cut with an ellipsis on the right.
  painter.drawText(strip, Qt::AlignCenter, QFontMetrics(font).elidedText(caption, Qt::ElideRight, strip.width()));
}

// A bitmap's bottom-left pixel gives the colour that shows through.
QPixmap decodePicture(const Bytes& bytes) {
  const QImage image = QImage::fromData(
      QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  if (image.isNull()) return {};
  QPixmap picture = QPixmap::fromImage(image);
  // With MaskInColor, every pixel matching that colour becomes transparent.
  picture.setMask(picture.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
  return picture;
}

QString soloCaption(bool solo) { return solo ? tr8("Solo") : tr8("Multi"); }

bool ctrlHeld(const QMouseEvent& event) { return event.modifiers().testFlag(Qt::ControlModifier); }

}  // namespace

TFloorIcon::TFloorIcon(TFloorArea& area, std::size_t index, QWidget* page)
    : QWidget(page), area_(area), index_(index) {}

void TFloorIcon::paintEvent(QPaintEvent*) {
  // An index past the model's icons paints nothing.
  if (index_ >= area_.icons_.icons.size()) return;
  const LuDevIcon& icon = area_.icons_.icons[index_];
  const IconSize& size = area_.icons_.size();
  paintPanel(*this, coloursOf(icon.state, palette()), area_.pictureOf(*icon.fixture), toQ(icon.fixture->name),
             size.captionHeight, size.captionFontSize);
}

// Every mouse event goes to the area with this icon's index; the area decides between a click and
// a drag.
void TFloorIcon::mousePressEvent(QMouseEvent* event) { area_.iconPressed(index_, *event); }

void TFloorIcon::mouseMoveEvent(QMouseEvent* event) { area_.iconDragged(*event); }

void TFloorIcon::mouseReleaseEvent(QMouseEvent* event) { area_.iconReleased(index_, *event); }

TFloorPage::TFloorPage(TFloorArea& area, int page) : area_(area), page_(page) {}

void TFloorPage::paintEvent(QPaintEvent*) {
  if (!banding_) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  painter.drawRect(band_.normalized());
}

// Every resize is reported; pageResized acts only on the current page.
void TFloorPage::resizeEvent(QResizeEvent*) { area_.pageResized(*this); }

void TFloorPage::mousePressEvent(QMouseEvent* event) {
  // A press on the bare page starts a rubber band. The Ctrl state at the press, not at the
  // release, is what gets passed on.
  bandStart_ = event->position().toPoint();
  band_ = QRect(bandStart_, bandStart_);
  banding_ = true;
  replace_ = ctrlHeld(*event);
}

void TFloorPage::mouseMoveEvent(QMouseEvent* event) {
  if (!banding_) return;
  // The band may run backwards from the press point; it is normalised only when drawn.
  band_ = QRect(bandStart_, event->position().toPoint());
  update();
}

void TFloorPage::mouseReleaseEvent(QMouseEvent* event) {
  if (!banding_) return;
  banding_ = false;
  update();
  // The band is passed in the page's own coordinates, together with the page's index.
  area_.bandReleased(page_, bandStart_, event->position().toPoint(), replace_);
}

TGroupButton::TGroupButton(TFloorArea& area, std::size_t index, QWidget* panel)
    : QWidget(panel), area_(area), index_(index) {
  const auto& stored = area_.groups_.stored().groups;
  // The picture is decoded once, so a changed group picture shows only on buttons made by the next
  // makeGroupButtons.
  if (index_ < stored.size()) picture_ = decodePicture(stored[index_].picture);
  resize(kGroupButtonWidth, kGroupButtonHeight);
}

void TGroupButton::paintEvent(QPaintEvent*) {
  const auto& stored = area_.groups_.stored().groups;
  if (index_ >= area_.groups_.buttons.size() || index_ >= stored.size()) return;
  const std::uint8_t state = area_.groups_.buttons[index_].state;
  // State 1 paints the whole button green; every other state uses the shared colours.
  const StateColours colours = state == 1 ? StateColours{kGroupGreen, kGroupGreen} : coloursOf(state, palette());
  paintPanel(*this, colours, picture_, toQ(stored[index_].name), kGroupCaptionHeight, kGroupCaptionPoints);
}

void TGroupButton::mousePressEvent(QMouseEvent* event) { area_.groupPressed(index_, *event); }

TFloorArea::TFloorArea(LuIcons& icons, LuGroups& groups, QWidget* parent)
    : QWidget(parent),
      icons_(icons),
      groups_(groups),
      groupPanel_(new QWidget(this)),
      multiBtn_(new QPushButton(groupPanel_)),
      groupWidthBtn_(new QPushButton(QStringLiteral("<   >"), groupPanel_)),
      pageControl_(new QTabWidget(this)),
      groupMenu_(new QMenu(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(groupPanel_);
  // The group panel keeps its fixed width, and the tabs take all the remaining space.
  layout->addWidget(pageControl_, 1);
  pageControl_->setObjectName("PageControl");
  buildGroupPanel();
  buildGroupMenu();
  TranslateForm(this);
}

void TFloorArea::buildGroupPanel() {
  groupPanel_->setObjectName("GroupPanel");
  groupPanel_->setAutoFillBackground(true);
  groupPanel_->setBackgroundRole(QPalette::Mid);
  groupPanel_->installEventFilter(this);
  multiBtn_->setObjectName("MultiBtn");
  multiBtn_->setText(soloCaption(groups_.solo));
  // Two 15-pixel buttons sit at the top, with a 2-pixel margin.
  multiBtn_->setGeometry(2, 2, kGroupPanelWidth - 4, 15);
  groupWidthBtn_->setObjectName("GroupWidthBtn");
  groupWidthBtn_->setGeometry(2, 18, kGroupPanelWidth - 4, 15);
  for (QPushButton* button : {multiBtn_, groupWidthBtn_}) {
    QFont font = button->font();
    font.setPointSize(7);
    button->setFont(font);
  }
  connect(multiBtn_, &QPushButton::clicked, this, [this] {
    // Only the model's flag and the caption change; the buttons are not redrawn.
    groups_.solo = !groups_.solo;
    multiBtn_->setText(soloCaption(groups_.solo));
  });
  connect(groupWidthBtn_, &QPushButton::clicked, this, [this] {
    groups_.expanded = !groups_.expanded;
    showGroupPanel();
  });
  showGroupPanel();
}

void TFloorArea::buildGroupMenu() {
  groupMenu_->setObjectName("GroupMenu");
  // Adds one menu action, names it and connects it to its handler.
  const auto add = [this](const char* name, const char* caption, auto handler) {
    QAction* action = groupMenu_->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
  };
  add("RenameGroupItem", "Rename group", [this] { renameGroup(); });
  add("SaveGroupItem", "Save group", [this] { runGroupCommand(&LuGroups::saveMembers); });
  add("DeleteGroupItem", "Delete group", [this] { runGroupCommand(&LuGroups::remove); });
  add("MoveUpItem", "Move up", [this] { runGroupCommand(&LuGroups::moveUp); });
  add("MoveDownItem", "Move down", [this] { runGroupCommand(&LuGroups::moveDown); });
}

void TFloorArea::rebuild(const LuClub& club, const ProjectConfig& config) {
  // The active page is read before the tabs are cleared, then restored within the new count at the
  // end.
  const int active = activePage();
  // Icons are children of the pages, so they are deleted first, while iconWidgets_ still holds
  // them. The pages are deleted explicitly because QTabWidget::clear removes the tabs without
  // deleting their widgets.
  for (TFloorIcon* icon : iconWidgets_) delete icon;
  iconWidgets_.clear();
  pageControl_->clear();
  for (TFloorPage* page : pages_) delete page;
  pages_.clear();
  // Cached pictures are dropped because the fixtures' types may have changed.
  pictures_.clear();
  std::vector<std::string> captions = config.pageCaptions;
  // With no captions there is still one page, with an empty caption.
  if (captions.empty()) captions.emplace_back();
  for (const std::string& caption : captions) {
    pages_.push_back(new TFloorPage(*this, static_cast<int>(pages_.size())));
    pages_.back()->setObjectName(QStringLiteral("FloorPage%1").arg(pages_.size() - 1));
    pageControl_->addTab(pages_.back(), toQ(caption));
  }
  // The model learns the page count before the icon widgets are made from it.
  icons_.rebuild(club, config.iconSize, static_cast<int>(pages_.size()));
  makeIcons();
  setActivePage(active);
  Q_EMIT selectionChanged();
}

void TFloorArea::makeIcons() {
  for (std::size_t i = 0; i < icons_.icons.size(); ++i) {
    // Each icon's parent is the page of its fixture.
    auto* icon = new TFloorIcon(*this, i, pages_[static_cast<std::size_t>(icons_.icons[i].fixture->page)]);
    icon->setObjectName(QStringLiteral("FloorIcon%1").arg(i));
    icon->show();
    iconWidgets_.push_back(icon);
  }
  placeIcons();
}

void TFloorArea::placeIcons() {
  const IconSize& size = icons_.size();
  for (TFloorIcon* widget : iconWidgets_) {
    if (widget->index() >= icons_.icons.size()) continue;
    const LuDevIcon& icon = icons_.icons[widget->index()];
    // Every icon has the model's size, placed at its position in the model.
    widget->setGeometry(icon.left, icon.top, size.width, size.height);
  }
}

void TFloorArea::rebuildGroups() {
  // The model lays out its buttons first, and the widgets are then recreated from it.
  groups_.rebuildButtons();
  makeGroupButtons();
  showGroupPanel();
}

void TFloorArea::makeGroupButtons() {
  for (TGroupButton* button : groupButtons_) delete button;
  groupButtons_.clear();
  for (std::size_t i = 0; i < groups_.buttons.size(); ++i) {
    auto* button = new TGroupButton(*this, i, groupPanel_);
    button->setObjectName(QStringLiteral("GroupButton%1").arg(i));
    button->show();
    groupButtons_.push_back(button);
  }
}

void TFloorArea::showGroupPanel() {
  // The panel width comes from the model, which toggles between expanded and not.
  groupPanel_->setFixedWidth(groups_.panelWidth());
  for (TGroupButton* widget : groupButtons_)
    if (widget->index() < groups_.buttons.size()) {
      const LuGroup& button = groups_.buttons[widget->index()];
      widget->move(button.left, button.top);
    }
}

void TFloorArea::refreshIcons() {
  for (TFloorIcon* icon : iconWidgets_) icon->update();
  for (TGroupButton* button : groupButtons_) button->update();
}

int TFloorArea::activePage() const { return pageControl_->currentIndex(); }

int TFloorArea::groupPanelWidth() const { return groupPanel_->width(); }

void TFloorArea::setActivePage(int page) {
  // For example, page 4 with 3 tabs becomes 2, and -1 (returned when there were no tabs) becomes
  // 0.
  pageControl_->setCurrentIndex(std::clamp(page, 0, std::max(pageControl_->count() - 1, 0)));
}

bool TFloorArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == groupPanel_ && event->type() == QEvent::Resize) {
    // The model learns the new height before the buttons are moved to its positions.
    groups_.setPanelHeight(groupPanel_->height());
    showGroupPanel();
  } else if (watched == groupPanel_ && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A left press on the bare panel toggles the width and is consumed.
    groups_.expanded = !groups_.expanded;
    showGroupPanel();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

const QPixmap& TFloorArea::pictureOf(const LuClubDevice& fixture) {
  // The cache is keyed by type id; a fixture without a type caches an empty picture.
  auto found = pictures_.find(fixture.typeId);
  if (found == pictures_.end())
    found = pictures_.emplace(fixture.typeId, fixture.type ? decodePicture(fixture.type->picture) : QPixmap()).first;
  return found->second;
}

// Hidden pages keep whatever size they had when they were last shown.
void TFloorArea::pageResized(const TFloorPage& page) {
  const QSize size = page.size();
  // Resizes of hidden pages, and resizes that keep the same size, do not touch the model.
  if (&page != pageControl_->currentWidget() || size == pageSize_) return;
  pageSize_ = size;
  icons_.setPageSize(size.width(), size.height());
  placeIcons();
}

void TFloorArea::iconPressed(std::size_t index, const QMouseEvent& event) {
  if (event.button() == Qt::RightButton) {
    // A right press on an icon opens the new-group form at the cursor.
    createGroup(event.globalPosition().toPoint());
    return;
  }
  if (event.button() != Qt::LeftButton) return;
  dragPress_ = event.globalPosition().toPoint();
  // beginDrag decides whether a drag starts; if it does not, the release counts as a click.
  dragging_ = icons_.beginDrag(index, ctrlHeld(event));
}

void TFloorArea::iconDragged(const QMouseEvent& event) {
  if (!dragging_) return;
  // The offset is measured from the press point, not from the last move. For example, a press at
  // (100,100) and a move to (110,95) give (10,-5).
  const QPoint offset = event.globalPosition().toPoint() - dragPress_;
  icons_.dragBy({offset.x(), offset.y()});
  placeIcons();
}

void TFloorArea::iconReleased(std::size_t index, const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return;
  // A release that ends a drag is not also taken as a click.
  if (dragging_) {
    dragging_ = false;
    icons_.endDrag();
    return;
  }
  icons_.click(index, ctrlHeld(event));
  selectionTouched();
}

void TFloorArea::bandReleased(int page, QPoint press, QPoint release, bool replace) {
  icons_.bandSelect(page, {press.x(), press.y()}, {release.x(), release.y()}, replace);
  selectionTouched();
}

void TFloorArea::groupPressed(std::size_t index, const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) {
    groups_.click(index);
    selectionTouched();
  } else if (event.button() == Qt::RightButton) {
    // The menu's actions work on the group remembered here.
    groups_.menuGroup = static_cast<std::int32_t>(index);
    groupMenu_->popup(event.globalPosition().toPoint());
  }
}

void TFloorArea::createGroup(QPoint globalMouse) {
  // The default name is numbered one past the stored groups, so with 3 groups it ends in 4.
  std::string name = fromQ(tr8("Grupa")) + std::to_string(groups_.stored().groups.size() + 1);
  TNameForm form(window(), name);
  form.adjustSize();
  QPoint corner = globalMouse;
  // For example, with the window's bottom at 800 and the cursor at 750, the gap of 50 is under
  // 100, so the form opens above the cursor.
  if (window()->frameGeometry().bottom() - globalMouse.y() < kNearWindowBottom) corner.ry() -= form.height();
  form.move(corner);
  // Only a result of 1 goes on to create the group; any other result cancels.
  if (form.exec() != 1) return;
  afterGroupCommand(groups_.create(name));
}

void TFloorArea::renameGroup() {
  const auto& stored = groups_.stored().groups;
  // The remembered group is checked against the stored groups before its name is read.
  if (groups_.menuGroup < 0 || static_cast<std::size_t>(groups_.menuGroup) >= stored.size()) return;
  const auto index = static_cast<std::size_t>(groups_.menuGroup);
  std::string name = stored[index].name;
  TNameForm form(window(), name);
  if (form.exec() != 1) return;
  afterGroupCommand(groups_.rename(index, name));
}

// The menu's delete, save and move commands all come through here as member pointers.
void TFloorArea::runGroupCommand(Status (LuGroups::*command)(std::size_t)) {
  if (groups_.menuGroup < 0) return;
  afterGroupCommand((groups_.*command)(static_cast<std::size_t>(groups_.menuGroup)));
}

void TFloorArea::afterGroupCommand(const Status& done) {
  // The buttons are recreated even when the command fails, and the error is shown afterwards.
  makeGroupButtons();
  showGroupPanel();
  if (!done) ShowUserMessage(done.error());
}

void TFloorArea::selectionTouched() {
  refreshIcons();
  Q_EMIT selectionChanged();
}
