#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/ProjectConfig.h"
#include "common/UserMessage.h"

// Kept out of this header: the fixture types' headers clash with Qt's keyword macros.
class LuGroups;
class LuIcons;
class LuClub;
struct LuClubDevice;
class QMenu;
class QPushButton;
class QTabWidget;
class TFloorArea;

// The panel of one fixture icon: the type's picture and the fixture's name in the state's colours.
class TFloorIcon : public QWidget {
 public:
  TFloorIcon(TFloorArea& area, std::size_t index, QWidget* page);

  std::size_t index() const { return index_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TFloorArea& area_;
  std::size_t index_;
};

// One floor page: the icons on it and the band drawn across its background.
class TFloorPage : public QWidget {
 public:
  TFloorPage(TFloorArea& area, int page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TFloorArea& area_;
  int page_;
  QPoint bandStart_;
  QRect band_;
  bool banding_ = false;
  bool replace_ = false;
};

// The button of one group in the group panel.
class TGroupButton : public QWidget {
 public:
  TGroupButton(TFloorArea& area, std::size_t index, QWidget* panel);

  std::size_t index() const { return index_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TFloorArea& area_;
  std::size_t index_;
  QPixmap picture_;
};

// The floor pages with the fixture icons and, beside them, the group panel. Clicks, bands, drags
// and group commands go to the icons and groups models; this only forwards and paints.
class TFloorArea : public QWidget {
  Q_OBJECT

 public:
  TFloorArea(LuIcons& icons, LuGroups& groups, QWidget* parent = nullptr);

  // New pages captioned from the configuration and new icons for the club's fixtures.
  void rebuild(const LuClub& club, const ProjectConfig& config);
  // New buttons for the stored groups, the panel collapsed.
  void rebuildGroups();
  // Repaints the icons and buttons in their current states.
  void refreshIcons();
  int activePage() const;
  void setActivePage(int page);
  // Where new icons start: they are laid out right of the group panel.
  int groupPanelWidth() const;

 Q_SIGNALS:
  void selectionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class TFloorIcon;
  friend class TFloorPage;
  friend class TGroupButton;

  void buildGroupPanel();
  void buildGroupMenu();
  void makeIcons();
  void placeIcons();
  void makeGroupButtons();
  void showGroupPanel();
  const QPixmap& pictureOf(const LuClubDevice& fixture);

  void pageResized(const TFloorPage& page);
  void iconPressed(std::size_t index, const QMouseEvent& event);
  void iconDragged(const QMouseEvent& event);
  void iconReleased(std::size_t index, const QMouseEvent& event);
  void bandReleased(int page, QPoint press, QPoint release, bool replace);
  void groupPressed(std::size_t index, const QMouseEvent& event);
  void createGroup(QPoint globalMouse);
  void renameGroup();
  void runGroupCommand(Status (LuGroups::*command)(std::size_t));
  void afterGroupCommand(const Status& done);
  void selectionTouched();

  LuIcons& icons_;
  LuGroups& groups_;
  QWidget* groupPanel_;
  QPushButton* multiBtn_;
  QPushButton* groupWidthBtn_;
  QTabWidget* pageControl_;
  QMenu* groupMenu_;
  std::vector<TFloorPage*> pages_;
  std::vector<TFloorIcon*> iconWidgets_;
  std::vector<TGroupButton*> groupButtons_;
  std::map<std::int32_t, QPixmap> pictures_;  // by type id, decoded once per rebuild
  QSize pageSize_;
  QPoint dragPress_;
  bool dragging_ = false;
};
