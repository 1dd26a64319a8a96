/*
 * Translates a form's visible texts in place through tr8, and the name filters of file dialogs.
 * FormTranslator walks the widget tree depth-first: for each widget it translates the texts that
 * widget's type carries, then its actions, then its child widgets. Nested windows are skipped,
 * except pop-up menus. One set of already-translated actions is shared across the whole walk.
 * File-dialog filters are translated whole first; failing that, the text before the trailing
 * patterns is translated and the patterns are kept as they are.
 */
#include "controls/fTranslate.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include "controls/GuiText.h"
#include "controls/PTrackBar.h"

namespace {

// An empty text stays empty: the table's empty key holds whatever a file's lines without "|" said.
QString translated(const QString& text) { return text.isEmpty() ? text : tr8(fromQ(text)); }

// Each TranslateForm call makes a fresh translator, so the action set covers one form only.
class FormTranslator {
 public:
  // Order per widget: its own texts, its actions, then its children recursively.
  void translate(QWidget& widget) {
    translateOwnTexts(widget);
    translateActions(widget.actions());
    for (QObject* child : widget.children()) {
      auto* childWidget = qobject_cast<QWidget*>(child);
      if (childWidget != nullptr && walksInto(*childWidget)) translate(*childWidget);
    }
  }

 private:
  // Other windows translate themselves when they are made; pop-up menus belong to their widget.
  static bool walksInto(const QWidget& child) {
    // Menus are windows too, but they are walked because they belong to the widget that shows
    // them.
    return !child.isWindow() || qobject_cast<const QMenu*>(&child) != nullptr;
  }

  static void translateHint(QWidget& widget) { widget.setToolTip(translated(widget.toolTip())); }

  // Every window, including a menu, gets its title translated. The casts then pick the first
  // matching kind, so each widget is handled as exactly one kind.
  void translateOwnTexts(QWidget& widget) {
    if (widget.isWindow()) widget.setWindowTitle(translated(widget.windowTitle()));
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
      label->setText(translated(label->text()));
      translateHint(widget);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
      translateButton(*button);
    } else if (auto* menu = qobject_cast<QMenu*>(&widget)) {
      // A menu's visible title lives on its menuAction.
      translateActions({menu->menuAction()});
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
      box->setTitle(translated(box->title()));
      translateHint(widget);
    } else if (auto* bar = qobject_cast<TPTrackBar*>(&widget)) {
      bar->setCaption(translated(bar->Caption()));
      translateHint(widget);
    } else if (auto* header = qobject_cast<QHeaderView*>(&widget)) {
      translateSections(*header);
      translateHint(widget);
    } else if (qobject_cast<QLineEdit*>(&widget) != nullptr) {
      translateHint(widget);
    }
  }

  // A tool bar's button shows its action's texts, which the action carries translated.
  void translateButton(QAbstractButton& button) {
    // Without a default action the button's own text is translated. Either way its drop-down menu
    // is walked.
    if (auto* tool = qobject_cast<QToolButton*>(&button)) {
      if (tool->defaultAction() == nullptr)
        translateCaptionAndHint(button);
      else
        translateActions({tool->defaultAction()});
      translateMenu(tool->menu());
      return;
    }
    translateCaptionAndHint(button);
    // Push buttons can carry a menu too; other buttons get only their text and hint.
    if (auto* push = qobject_cast<QPushButton*>(&button)) translateMenu(push->menu());
  }

  static void translateCaptionAndHint(QAbstractButton& button) {
    button.setText(translated(button.text()));
    translateHint(button);
  }

  // Sections are counted along the header's orientation: columns for a horizontal header, rows for
  // a vertical one.
  static void translateSections(QHeaderView& header) {
    QAbstractItemModel* model = header.model();
    if (model == nullptr) return;
    const int sections = header.orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int section = 0; section < sections; ++section) {
      const QVariant text = model->headerData(section, header.orientation());
      // Unnamed sections show their numbers, which are no texts of the design.
      if (text.typeId() != QMetaType::QString) continue;
      const QString shown = translated(text.toString());
      // Header data is written back only when the translation differs, so unchanged headers do not
      // emit change signals.
      if (shown != text.toString()) model->setHeaderData(section, header.orientation(), shown);
    }
  }

  void translateMenu(QMenu* menu) {
    if (menu != nullptr) translateActions(menu->actions());
  }

  // An action sits in a menu and a tool bar alike; translating it twice could translate a
  // translation.
  void translateActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      // Keyed by pointer, so an action reached from both a menu and a tool button is translated
      // once.
      if (translatedActions_.contains(action)) continue;
      translatedActions_.insert(action);
      action->setText(translated(action->text()));
      action->setToolTip(translated(action->toolTip()));
      // Submenus are reached through their actions, and the shared set stops repeats.
      translateMenu(action->menu());
    }
  }

  QSet<QAction*> translatedActions_;
};

// For example, "Images (*.png *.jpg)" with no whole-text translation splits into "Images" and "
// (*.png *.jpg)". Only "Images" is translated, and the patterns are kept as they are.
QString translatedFilter(const QString& filter) {
  const QString whole = translated(filter);
  if (whole != filter) return whole;
  static const QRegularExpression patterns(QStringLiteral("^(.*\\S)(\\s*\\([^()]*\\))$"));
  const QRegularExpressionMatch match = patterns.match(filter);
  // A filter with no trailing parenthesised group comes back unchanged.
  if (!match.hasMatch()) return filter;
  return translated(match.captured(1)) + match.captured(2);
}

}  // namespace

void TranslateForm(QWidget* form) {
  // A null form is ignored.
  if (form == nullptr) return;
  FormTranslator().translate(*form);
}

void TranslateFileDialog(QFileDialog& dialog) {
  dialog.setWindowTitle(translated(dialog.windowTitle()));
  QStringList filters = dialog.nameFilters();
  if (filters.isEmpty()) return;
  const QString selected = dialog.selectedNameFilter();
  // The selection is remembered by index because its text will no longer match once the filters
  // are translated.
  const qsizetype selectedIndex = filters.indexOf(selected);
  for (QString& filter : filters) filter = translatedFilter(filter);
  dialog.setNameFilters(filters);
  // The same filter is selected again, now under its translated text.
  if (selectedIndex >= 0) dialog.selectNameFilter(filters.at(selectedIndex));
}
