/*
 * Exercises the message box: which button answers what, its title, icon and translation,
 * structured user messages, placement and a screenshot. Most tests register a handler with
 * WhenModalShows before calling MyMessageBox or ShowUserMessage. The handler inspects the box and
 * then clicks, closes or presses Esc, so the blocking call returns its answer. Language and
 * message owner are module state, so cleanup resets both after every test.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Suites.h"
#include "controls/fMessageDlg.h"
#include "support/DialogTesting.h"

namespace {

// Collects the captions of every push button in the box in findChildren order. This lets a test
// compare the visible buttons with the expected list.
QStringList captionsOf(const QWidget& box) {
  QStringList captions;
  for (const QPushButton* button : box.findChildren<QPushButton*>()) captions << button->text();
  return captions;
}

}  // namespace

class MessageBoxTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs after each test, so an owner widget or language left set cannot leak into the next test.
  void cleanup() {
    SetMessageOwner(nullptr);
    useLanguage("");
  }

  void answersWithThePressedButton_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("expected");
    const unsigned all = ButtonYes | ButtonNo | ButtonCancel;
    const QStringList yesNoCancel{"Yes", "No", "Cancel"};
    // Expects 6 for Yes, 7 for No and 2 for Cancel. OK alone answers 1.
    QTest::newRow("Yes") << all << "YesOkBtn" << yesNoCancel << 6;
    QTest::newRow("No") << all << "NoBtn" << yesNoCancel << 7;
    QTest::newRow("Cancel") << all << "CancelBtn" << yesNoCancel << 2;
    QTest::newRow("OK alone") << unsigned{ButtonOk} << "YesOkBtn" << QStringList{"OK"} << 1;
    // OK and Yes are both requested but share the YesOkBtn button, so only Yes is shown and
    // pressing it answers 6.
    QTest::newRow("OK and Yes share a place") << (ButtonOk | ButtonYes) << "YesOkBtn" << QStringList{"Yes"} << 6;
    QTest::newRow("OK and Cancel") << (ButtonOk | ButtonCancel) << "CancelBtn" << QStringList{"OK", "Cancel"} << 2;
    // Closing the window and pressing Esc both answer 2, the same code as Cancel.
    QTest::newRow("closed") << (ButtonYes | ButtonNo) << "close" << QStringList{"Yes", "No"} << 2;
    QTest::newRow("Esc") << unsigned{ButtonOk} << "Esc" << QStringList{"OK"} << 2;
  }

  void answersWithThePressedButton() {
    QFETCH(unsigned, buttons);
    QFETCH(QString, press);
    QFETCH(QStringList, captions);
    QFETCH(int, expected);
    QStringList shown;
    WhenModalShows([&](QWidget& box) {
      shown = captionsOf(box);
      if (press == "close")
        box.close();
      else if (press == "Esc")
        QTest::keyClick(&box, Qt::Key_Escape);
      else
        box.findChild<QPushButton*>(press)->click();
    });
    QCOMPARE(MyMessageBox("Go on?", MessageKind::Confirmation, buttons), expected);
    QCOMPARE(shown, captions);
  }

  void titleAndIconFollowTheKind_data() {
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("Warning") << MessageKind::Warning << "Warning";
    QTest::newRow("Error") << MessageKind::Error << "Error";
    QTest::newRow("Information") << MessageKind::Information << "Information";
    QTest::newRow("Confirmation") << MessageKind::Confirmation << "Confirmation";
    // The plain kind has no kind name to show, so it takes the fixed title instead.
    QTest::newRow("plain") << MessageKind::Plain << "Lumetra";
  }

  void titleAndIconFollowTheKind() {
    QFETCH(MessageKind, kind);
    QFETCH(QString, title);
    // Sets the application window icon so that every kind, the plain one included, is expected to
    // show a non-null icon pixmap.
    QPixmap programIcon(32, 32);
    programIcon.fill(Qt::darkCyan);
    QApplication::setWindowIcon(programIcon);
    const TMyMessageDlg box(nullptr, "Text", kind, ButtonOk);
    QCOMPARE(box.windowTitle(), title);
    QVERIFY(!box.findChild<QLabel*>("MessageIcon")->pixmap().isNull());
  }

  void translatesTitleAndButtonsButNotTheText() {
    // Has an entry for "Save?", yet the message body must stay untranslated while the title and
    // captions switch language.
    useLanguage("Warning|Uwaga\nYes|Tak\nNo|Nie\nCancel|Anuluj\nSave?|Zapisać?\n");
    const TMyMessageDlg box(nullptr, "Save?", MessageKind::Warning, ButtonYes | ButtonNo | ButtonCancel);
    QCOMPARE(box.windowTitle(), "Uwaga");
    QCOMPARE(captionsOf(box), (QStringList{"Tak", "Nie", "Anuluj"}));
    QCOMPARE(box.findChild<QLabel*>("MessageText")->text(), "Save?");
  }

  void showsAModelMessageWithItsPiecesTranslated() {
    useLanguage("Cannot read the file:|Nie można odczytać pliku:\n");
    // Only the piece flagged true is translated. The path piece is flagged false and carries "<b>"
    // to prove it is neither translated nor read as markup.
    const UserMessage message{
        MessageKind::Error, {{"Cannot read the file:\n", true}, {"/tmp/<b>club.qv7", false}}, ButtonOk};
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    WhenModalShows([&](QWidget& box) {
      const auto* label = box.findChild<QLabel*>("MessageText");
      text = label->text();
      format = label->textFormat();
      box.findChild<QPushButton*>("YesOkBtn")->click();
    });
    QCOMPARE(ShowUserMessage(message), 1);
    // The translated piece and the raw piece are joined as they are. The label must be plain text
    // so the angle brackets show literally, and OK answers 1.
    QCOMPARE(text, "Nie można odczytać pliku:\n/tmp/<b>club.qv7");
    QCOMPARE(format, Qt::PlainText);
  }

  void isCentredOnItsOwnerOrPlacedWhereAsked() {
    QWidget owner;
    owner.setGeometry(100, 80, 700, 500);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // With an owner set, the box is expected to take the owner as parent and centre its frame on
    // the owner's frame within 2 pixels.
    SetMessageOwner(&owner);
    QPoint centre;
    QWidget* parent = nullptr;
    WhenModalShows([&](QWidget& box) {
      centre = box.frameGeometry().center();
      parent = box.parentWidget();
      box.close();
    });
    QCOMPARE(MyMessageBox("Centred", MessageKind::Information, ButtonOk), 2);
    QCOMPARE(parent, &owner);
    QVERIFY2((centre - owner.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QString("%1,%2").arg(centre.x()).arg(centre.y())));
    QPoint corner;
    WhenModalShows([&](QWidget& box) {
      corner = box.pos();
      box.close();
    });
    // The extra arguments 50, 70 put the box's corner at (70, 50), so the first is taken as the
    // top and the second as the left.
    QCOMPARE(MyMessageBox("Placed", MessageKind::Information, ButtonOk, 50, 70), 2);
    QCOMPARE(corner, QPoint(70, 50));
  }

  void savesAScreenshot() {
    bool saved = false;
    WhenModalShows([&](QWidget& box) {
      // Takes the screenshot while the box is shown, then answers No, which is expected to return
      // 7.
      saved = SaveScreenshot(box, "message-box.png");
      box.findChild<QPushButton*>("NoBtn")->click();
    });
    QCOMPARE(MyMessageBox("The project has changed since it was last saved.\nDo you want to save the project before "
                          "the program closes?",
                          MessageKind::Confirmation, ButtonYes | ButtonNo | ButtonCancel),
             7);
    QVERIFY(saved);
  }
};

int runMessageBoxTests(int argc, char** argv) {
  MessageBoxTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MessageBoxTest.moc"
