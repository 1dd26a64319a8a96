/*
 * Tests TNameForm, the name-entry dialog that edits a caller's std::string in place. The form is
 * shown with exec(), and typeAndLeave types into it and leaves by a named button. Tests check that
 * the string follows every edit, that OK and Cancel answer 1 and 2 and that the typed text
 * survives Cancel. Others cover the length limit, the position next to the owner and that the form
 * is translated when it is built.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "Suites.h"
#include "controls/fNameForm.h"
#include "support/DialogTesting.h"

namespace {

// Types over the edit's text, then leaves by the named button.
void typeAndLeave(const QString& typed, const char* button) {
  // typed and button are captured by value because the handler runs later inside exec(). button is
  // a raw pointer, so the caller's buffer must outlive that call.
  WhenModalShows([typed, button](QWidget& form) {
    auto* edit = form.findChild<QLineEdit*>("NameEdit");
    // Selecting everything first makes the typed text replace the existing text instead of being
    // added to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    form.findChild<QPushButton*>(button)->click();
  });
}

}  // namespace

class NameFormTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void showsTheCallersTextAndFollowsEveryEdit() {
    std::string text = "Group 1";
    TNameForm form(nullptr, text);
    auto* edit = form.findChild<QLineEdit*>("NameEdit");
    QCOMPARE(edit->text(), "Group 1");
    edit->clear();
    // Clearing the edit must already have emptied the caller's string, with no OK needed, because
    // the form writes back on every change, non-ASCII text included.
    QCOMPARE(text, "");
    QTest::keyClicks(edit, "Stage");
    QCOMPARE(text, "Stage");
    edit->insert(QStringLiteral(" Bühne"));
    QCOMPARE(text, "Stage Bühne");
  }

  void answersOkOrCancelAndCancelKeepsTheTypedText_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("expected");
    QTest::newRow("OK") << "OkBtn" << 1;
    QTest::newRow("Cancel") << "CancelBtn" << 2;
  }

  void answersOkOrCancelAndCancelKeepsTheTypedText() {
    QFETCH(QString, button);
    QFETCH(int, expected);
    std::string text = "Group 1";
    TNameForm form(nullptr, text);
    // Keeps the UTF-8 bytes alive to the end of the test, because typeAndLeave stores only their
    // pointer until exec() runs the handler.
    const QByteArray name = button.toUtf8();
    typeAndLeave("Stage left", name.constData());
    QCOMPARE(form.exec(), expected);
    // Both rows expect the typed text in the caller's string. Cancel returns 2 but does not roll
    // the edit back.
    QCOMPARE(text, "Stage left");
  }

  void escapeCancels() {
    std::string text = "Group 1";
    TNameForm form(nullptr, text);
    WhenModalShows([](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    QCOMPARE(form.exec(), 2);
  }

  void takesAtMostTwentyFiveCharactersOrTheCallersSmallerLimit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("kept");
    // Typing 30 characters keeps 25 with no limit given, 8 when the caller asks for 8, and still
    // 25 when the caller asks for 40.
    QTest::newRow("default") << -1 << 25;
    QTest::newRow("smaller") << 8 << 8;
    QTest::newRow("larger") << 40 << 25;
  }

  void takesAtMostTwentyFiveCharactersOrTheCallersSmallerLimit() {
    QFETCH(int, limit);
    QFETCH(int, kept);
    std::string text;
    auto form =
        limit < 0 ? std::make_unique<TNameForm>(nullptr, text) : std::make_unique<TNameForm>(nullptr, text, limit);
    QTest::keyClicks(form->findChild<QLineEdit*>("NameEdit"), QString(30, QLatin1Char('x')));
    QCOMPARE(text, std::string(static_cast<std::size_t>(kept), 'x'));
  }

  void sitsBelowAndRightOfItsOwner() {
    QWidget owner;
    owner.setGeometry(100, 50, 400, 300);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    std::string text;
    const TNameForm form(&owner, text);
    // The form is expected at 20 pixels right of and 90 pixels below the owner's position.
    QCOMPARE(form.pos(), owner.pos() + QPoint(20, 90));
  }

  void isTranslatedWhenMade() {
    useLanguage("Enter the name|Podaj nazwę\nName|Nazwa\nCancel|Anuluj\n");
    std::string text;
    const TNameForm form(nullptr, text);
    // The language is switched off before the checks, so the texts prove translation happened at
    // construction. OK has no entry and stays "OK".
    useLanguage("");
    QCOMPARE(form.windowTitle(), "Podaj nazwę");
    QCOMPARE(form.findChild<QLabel*>()->text(), "Nazwa");
    QCOMPARE(form.findChild<QPushButton*>("CancelBtn")->text(), "Anuluj");
    QCOMPARE(form.findChild<QPushButton*>("OkBtn")->text(), "OK");
  }
};

int runNameFormTests(int argc, char** argv) {
  NameFormTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "NameFormTest.moc"
