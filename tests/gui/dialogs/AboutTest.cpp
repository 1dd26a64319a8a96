/*
 * Checks the about dialog's product and version labels, saves a screenshot and closes the dialog
 * from inside its own modal loop, and checks that its texts are translated when it is made.
 */
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "DialogTesting.h"
#include "Suites.h"
#include "app/fAbout.h"

class AboutTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheProductAndItsVersionAndCloses() {
    TAboutForm about(nullptr);
    QCOMPARE(about.findChild<QLabel*>("ProductLabel")->text(), "Lumetra");
    QVERIFY(about.findChild<QLabel*>("VersionLabel")->text().endsWith(" " LUMETRA_VERSION));
    QVERIFY(QDir().mkpath(LUMETRA_SCREENSHOTS));
    bool saved = false;
    whenModalShows([&saved](QWidget& shown) {
      saved = shown.grab().save(LUMETRA_SCREENSHOTS "/about.png");
      shown.findChild<QPushButton*>("CloseBtn")->click();
    });
    // The action is armed before exec because it runs inside the dialog's own modal loop, and that
    // loop blocks until Close is clicked.
    QCOMPARE(about.exec(), int(QDialog::Accepted));
    QVERIFY(saved);
  }

  void isTranslatedWhenMade() {
    useLanguage("About|O programie\nVersion:|Wersja:\nClose|Zamknij\n");
    const TAboutForm about(nullptr);
    // Switching language right after construction shows that the texts were fixed when the form
    // was made, not read later.
    useLanguage("");
    QCOMPARE(about.windowTitle(), "O programie");
    QVERIFY(about.findChild<QLabel*>("VersionLabel")->text().startsWith("Wersja: "));
    QCOMPARE(about.findChild<QPushButton*>("CloseBtn")->text(), "Zamknij");
  }
};

int runAboutTests(int argc, char** argv) {
  AboutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "AboutTest.moc"
