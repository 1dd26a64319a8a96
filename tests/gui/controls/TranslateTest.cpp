/*
 * Tests the form translator against a language table in which each line reads source|translation.
 * DesignedForm builds one main window holding each kind of designer text: title, label, tooltip,
 * button, check box, group box, table headers, track-bar caption, menus, a popup, a toolbar action
 * and a child dialog. TranslateForm must translate those designer texts but leave contents and
 * other windows alone. TranslateFileDialog covers a file dialog's title and filters. useLanguage
 * is module state, so cleanup clears it after each test.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Suites.h"
#include "controls/PTrackBar.h"
#include "controls/fTranslate.h"
#include "support/DialogTesting.h"

namespace {

// Every text of the form below has an entry, including those that must stay as they are.
constexpr const char* kLanguage =
    "Main|Główne\n"
    "Caption|Podpis\n"
    "Label hint|Podpowiedź etykiety\n"
    "Press|Naciśnij\n"
    "Press hint|Podpowiedź przycisku\n"
    "Check|Zaznacz\n"
    "Frame|Ramka\n"
    "Column|Kolumna\n"
    "Row|Wiersz\n"
    "Cell|Komórka\n"
    "SPEED|PRĘDKOŚĆ\n"
    "Bar hint|Podpowiedź suwaka\n"
    "Typed|Wpisane\n"
    "Item|Pozycja\n"
    "File|Plik\n"
    "Open|Otwórz\n"
    "Recent|Ostatnie\n"
    "First|Pierwszy\n"
    "Pop|Wyskakujące\n"
    "Play|Start\n"
    "Start|Początek\n"
    "Other window|Inne okno\n";

// The table contents, the edit text, the combo item and the separate dialog have entries in the
// language table. They are there to prove these texts stay untouched, not to be translated.
struct DesignedForm {
  QMainWindow window;
  QLabel* label;
  QPushButton* button;
  QCheckBox* check;
  QGroupBox* frame;
  QTableWidget* table;
  TPTrackBar* bar;
  QLineEdit* edit;
  QComboBox* combo;
  QMenu* file;
  QMenu* recent;
  QMenu* popup;
  QAction* play;
  QToolBar* tools;
  QDialog* other;

  DesignedForm() {
    window.setWindowTitle("Main");
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    window.setCentralWidget(central);
    label = new QLabel("Caption", central);
    label->setToolTip("Label hint");
    // The popup belongs to the label and is never added to a layout or menu bar, so translating it
    // shows the translator reaches widgets by parentage.
    popup = new QMenu(label);
    popup->addAction("Pop");
    button = new QPushButton("Press", central);
    button->setToolTip("Press hint");
    frame = new QGroupBox("Frame", central);
    check = new QCheckBox("Check", frame);
    // Only column 0 gets a header item, so column 1 keeps the model's default header "2". The test
    // expects translation not to alter it.
    table = new QTableWidget(2, 2, central);
    table->setHorizontalHeaderItem(0, new QTableWidgetItem("Column"));
    table->setVerticalHeaderItem(0, new QTableWidgetItem("Row"));
    table->setItem(0, 0, new QTableWidgetItem("Cell"));
    bar = new TPTrackBar(central);
    bar->setCaption("SPEED");
    bar->setToolTip("Bar hint");
    edit = new QLineEdit("Typed", central);
    combo = new QComboBox(central);
    combo->addItem("Item");
    for (QWidget* widget : std::initializer_list<QWidget*>{label, button, frame, table, bar, edit, combo})
      layout->addWidget(widget);
    file = window.menuBar()->addMenu("File");
    file->addAction("Open");
    recent = file->addMenu("Recent");
    recent->addAction("First");
    // The same action goes into the File menu and the toolbar. Its translation "Start" is itself a
    // key in the table, so translating the action twice would turn it into "Początek".
    play = file->addAction("Play");
    tools = window.addToolBar("Tools");
    tools->addAction(play);
    // The dialog is a child of the window but is a window of its own, and its label reuses
    // "Caption" to show it is skipped.
    other = new QDialog(&window);
    other->setWindowTitle("Other window");
    auto* otherLabel = new QLabel("Caption", other);
    otherLabel->setObjectName("OtherLabel");
  }
};

// Gathers action texts in order so a whole menu can be compared at once.
QStringList textsOf(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  return texts;
}

}  // namespace

class TranslateTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { useLanguage(""); }

  void translatesTheDesignedTextsOfEachKind() {
    useLanguage(kLanguage);
    DesignedForm form;
    TranslateForm(&form.window);
    QCOMPARE(form.window.windowTitle(), "Główne");
    QCOMPARE(form.label->text(), "Podpis");
    QCOMPARE(form.label->toolTip(), "Podpowiedź etykiety");
    QCOMPARE(textsOf(form.popup->actions()), QStringList{"Wyskakujące"});
    QCOMPARE(form.button->text(), "Naciśnij");
    QCOMPARE(form.button->toolTip(), "Podpowiedź przycisku");
    QCOMPARE(form.frame->title(), "Ramka");
    QCOMPARE(form.check->text(), "Zaznacz");
    QCOMPARE(form.table->horizontalHeaderItem(0)->text(), "Kolumna");
    QCOMPARE(form.table->verticalHeaderItem(0)->text(), "Wiersz");
    // Column 1 has no header item, so the model's default "2" must remain.
    QCOMPARE(form.table->model()->headerData(1, Qt::Horizontal).toString(), "2");
    QCOMPARE(form.bar->Caption(), "PRĘDKOŚĆ");
    QCOMPARE(form.bar->toolTip(), "Podpowiedź suwaka");
    QCOMPARE(form.file->title(), "Plik");
    // The submenu "Recent" is translated where it appears as an action of File, and its own action
    // is translated inside it.
    QCOMPARE(textsOf(form.file->actions()), (QStringList{"Otwórz", "Ostatnie", "Start"}));
    QCOMPARE(textsOf(form.recent->actions()), QStringList{"Pierwszy"});
  }

  void anActionInAMenuAndATooBarIsTranslatedOnce() {
    useLanguage(kLanguage);
    DesignedForm form;
    TranslateForm(&form.window);
    QCOMPARE(form.play->text(), "Start");
    // The tool button for the shared action must show the single translation too.
    QCOMPARE(qobject_cast<QToolButton*>(form.tools->widgetForAction(form.play))->text(), "Start");
  }

  void leavesContentsAndOtherWindowsAlone() {
    useLanguage(kLanguage);
    DesignedForm form;
    TranslateForm(&form.window);
    QCOMPARE(form.table->item(0, 0)->text(), "Cell");
    QCOMPARE(form.edit->text(), "Typed");
    QCOMPARE(form.combo->itemText(0), "Item");
    QCOMPARE(form.other->windowTitle(), "Other window");
    QCOMPARE(form.other->findChild<QLabel*>("OtherLabel")->text(), "Caption");
  }

  void keepsEmptyTextsEmptyAndTakesBarsThroughTheTable() {
    // The first line has no bar and must be tolerated. In the table, ~ stands for a | in the text,
    // so "Lights|on" becomes "Światła|wł.". Empty texts such as the label and the missing tooltip
    // must stay empty.
    useLanguage("a stray line without a bar\nLights~on|Światła~wł.\n");
    QWidget form;
    auto* empty = new QLabel(&form);
    auto* lights = new QPushButton("Lights|on", &form);
    TranslateForm(&form);
    QCOMPARE(empty->text(), "");
    QCOMPARE(lights->toolTip(), "");
    QCOMPARE(lights->text(), "Światła|wł.");
  }

  void translatesAFileDialogsTitleAndFilters() {
    useLanguage("Open project|Otwórz projekt\nLumetra Project|Projekt Lumetra\nEverything (*)|Wszystko (*)\n");
    // Only the description before each pattern is looked up. "Other" has no entry and stays as it
    // is, while the patterns in parentheses are kept.
    QFileDialog dialog(nullptr, "Open project", {}, "Lumetra Project (*.qv);;Everything (*);;Other (*.txt)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectNameFilter("Everything (*)");
    TranslateFileDialog(dialog);
    QCOMPARE(dialog.windowTitle(), "Otwórz projekt");
    QCOMPARE(dialog.nameFilters(), (QStringList{"Projekt Lumetra (*.qv)", "Wszystko (*)", "Other (*.txt)"}));
    // The selected filter must follow its translated name, so "Everything (*)" becomes "Wszystko
    // (*)".
    QCOMPARE(dialog.selectedNameFilter(), "Wszystko (*)");
  }
};

int runTranslateTests(int argc, char** argv) {
  TranslateTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "TranslateTest.moc"
