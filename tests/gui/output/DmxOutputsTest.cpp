/*
 * Drives the DMX outputs dialog through its real widgets, finding each by object name, and checks
 * both the grid it shows and the list it hands back. Each test builds an OutputsRig, which starts
 * the dialog on one Art-Net output and one disabled sACN output. The rig replaces the node search
 * and the keep step with lambdas that count calls and store the list. Typing goes key by key, so
 * the dialog reacts to every intermediate text, and modal answers are armed before the click that
 * raises them.
 */
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "AccessibleTree.h"
#include "Suites.h"
#include "output/ArtNetAdapters.h"
#include "output/fDmxOutputs.h"
#include "support/GuiTesting.h"

namespace {

// The parse result is dereferenced without a check, so text must be a valid target string; enabled
// is set after parsing and overrides whatever the parse gave.
OutputTarget target(const char* text, bool enabled = true) {
  OutputTarget parsed = *ParseOutputTarget(text);
  parsed.enabled = enabled;
  return parsed;
}

// The window over two outputs, a node search that finds one node, and a list kept here.
struct OutputsRig {
  OutputsRig()
      : form({{target("artnet:10.0.0.5@0,1"), target("sacn@1,2", false)},
              [this] {
                ++searches;
                return std::vector<ArtNetNode>{{*ParseIpv4("10.0.0.9"), "Truss node", {3, 4}}};
              },
              [this](const std::vector<OutputTarget>& outputs) -> Status {
                kept = outputs;
                return {};
              }},
             nullptr) {
    form.show();
  }

  template <class Widget>
  Widget& child(const char* name) {
    // The named widget must exist, because the lookup is dereferenced without a check.
    return *form.findChild<Widget*>(name);
  }
  void click(const char* name) { QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton); }
  void type(const char* name, const QString& text) {
    auto& edit = child<QLineEdit>(name);
    // Select-all plus Delete empties the field through key events, then each character is typed
    // separately, so the edit handler sees every prefix: typing 40000 passes through 4, 40, 400
    // and 4000.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
  }
  // Grid columns as the tests read them: 0 protocol, 1 address, 2 universe 1, 3 universe 2, 4 the
  // enabled check.
  QString cell(int row, int column) { return child<QTableWidget>("OutputsGrid").item(row, column)->text(); }

  // searches and kept are declared before form, so both exist by the time form is built with
  // lambdas that capture this.
  int searches = 0;
  // Stays empty until the keep step runs, which is how the tests tell a refusal or Escape from an
  // acceptance.
  std::optional<std::vector<OutputTarget>> kept;
  TDmxOutputsForm form;
};

}  // namespace

class DmxOutputsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every edit that reads routes the selected output at once; OK hands over the list.
  void addRouteEnableAndRemove() {
    OutputsRig rig;
    QCOMPARE(rig.child<QTableWidget>("OutputsGrid").rowCount(), 2);
    QCOMPARE(rig.cell(0, 1), QString("10.0.0.5"));
    // The disabled sACN output has no address, and the grid shows that as multicast; row 0 starts
    // selected, so the address field holds its address.
    QCOMPARE(rig.cell(1, 1), QString("multicast"));
    QCOMPARE(rig.child<QLineEdit>("AddressEdit").text(), QString("10.0.0.5"));

    // Adding selects the new row 2, and from then on the fields edit that output.
    rig.click("AddSacnBtn");
    QCOMPARE(rig.child<QTableWidget>("OutputsGrid").currentRow(), 2);
    QCOMPARE(rig.child<QLineEdit>("Universe1Edit").text(), QString("1"));
    rig.type("AddressEdit", "192.168.1.40");
    rig.type("Universe1Edit", "7");
    // A dash is accepted for the second universe and is kept as typed, ending up as @7,- in the
    // kept text.
    rig.type("Universe2Edit", "-");
    QCOMPARE(rig.cell(2, 1), QString("192.168.1.40"));
    QCOMPARE(rig.cell(2, 2), QString("7"));
    QCOMPARE(rig.cell(2, 3), QString("-"));

    // Checking column 4 of row 1 enables the sACN output before row 0 is removed, so the first
    // kept entry is that output, now enabled.
    rig.child<QTableWidget>("OutputsGrid").item(1, 4)->setCheckState(Qt::Checked);
    rig.child<QTableWidget>("OutputsGrid").selectRow(0);
    rig.click("RemoveBtn");
    // OK passes the two remaining outputs in grid order and closes the dialog as accepted.
    rig.click("OkBtn");
    QVERIFY(rig.kept.has_value());
    QCOMPARE(rig.kept->size(), 2u);
    QCOMPARE(OutputTargetText(rig.kept->at(0)), std::string("sacn@1,2"));
    QVERIFY(rig.kept->at(0).enabled);
    QCOMPARE(OutputTargetText(rig.kept->at(1)), std::string("sacn:192.168.1.40@7,-"));
    QCOMPARE(rig.form.result(), int(QDialog::Accepted));
  }

  // A value that does not read is named under the fields and keeps OK from taking the list; the
  // output keeps the last value typed that read.
  void aValueThatDoesNotReadIsNamedAndRefused() {
    OutputsRig rig;
    rig.type("Universe1Edit", "40000");
    QVERIFY(rig.child<QLabel>("ProblemLbl").text().contains("40000"));
    // Each keystroke was read as it came: 4000 was the last value that read, so the grid keeps it
    // while the label names 40000.
    QCOMPARE(rig.cell(0, 2), QString("4000"));
    // Armed before the click that raises the message box; the helper presses its YesOkBtn and
    // records that it did.
    const auto box = AnswerModal("YesOkBtn");
    rig.click("OkBtn");
    QVERIFY(box->answered);
    QVERIFY(!rig.kept);
    QVERIFY(rig.form.isVisible());

    rig.type("Universe1Edit", "12");
    QVERIFY(rig.child<QLabel>("ProblemLbl").text().isEmpty());
    rig.type("AddressEdit", "10.0.0.300");
    QVERIFY(!rig.child<QLabel>("ProblemLbl").text().isEmpty());
    // An empty address makes the Art-Net output a broadcast one; universe 2 still holds the
    // starting 1, which gives artnet@12,1.
    rig.type("AddressEdit", "");
    QCOMPARE(rig.cell(0, 1), QString("broadcast"));
    rig.click("OkBtn");
    QCOMPARE(OutputTargetText(rig.kept->at(0)), std::string("artnet@12,1"));
  }

  // Switching the protocol moves default universes along and drops OLA's address.
  void protocolChangeKeepsTheRouteSensible() {
    OutputsRig rig;
    auto& protocol = rig.child<QComboBox>("ProtocolCBox");
    // The address is cleared first, so the sACN route carries none.
    rig.type("AddressEdit", "");
    // Index 1 is sACN, and Art-Net's universes 0 and 1 become 1 and 2.
    protocol.setCurrentIndex(1);
    QCOMPARE(rig.cell(0, 0), QString("sACN"));
    QCOMPARE(rig.cell(0, 2), QString("1"));
    QCOMPARE(rig.cell(0, 3), QString("2"));
    rig.type("AddressEdit", "10.0.0.5");
    protocol.setCurrentIndex(2);
    QVERIFY(!rig.child<QLineEdit>("AddressEdit").isEnabled());
    QCOMPARE(rig.cell(0, 1), QString("this computer"));
    rig.click("OkBtn");
    QCOMPARE(OutputTargetText(rig.kept->at(0)), std::string("ola@1,2"));
  }

  void aFoundNodeBecomesAnOutputToItsPorts() {
    OutputsRig rig;
    // Adding a node needs a search result first.
    QVERIFY(!rig.child<QPushButton>("AddNodeBtn").isEnabled());
    rig.click("SearchBtn");
    QCOMPARE(rig.searches, 1);
    auto& nodes = rig.child<QTableWidget>("NodesGrid");
    QCOMPARE(nodes.rowCount(), 1);
    QCOMPARE(nodes.item(0, 1)->text(), QString("Truss node"));
    QCOMPARE(nodes.item(0, 2)->text(), QString("3 4"));
    // The found node is appended as row 2, with its address, and with its ports 3 and 4 as its two
    // universes.
    rig.click("AddNodeBtn");
    QCOMPARE(rig.cell(2, 1), QString("10.0.0.9"));
    rig.click("OkBtn");
    QCOMPARE(OutputTargetText(rig.kept->at(2)), std::string("artnet:10.0.0.9@3,4"));
  }

  void readableByAScreenReaderAndClosedByEscape() {
    OutputsRig rig;
    QVERIFY2(accessibilityProblems(rig.form).isEmpty(), qPrintable(accessibilityProblems(rig.form).join("; ")));
    // The check box follows the selected row: row 0 is enabled, and row 1 starts disabled.
    QAccessibleInterface* enabled = accessibleChild(rig.form, "EnabledCheck");
    QVERIFY(enabled->state().checked);
    rig.child<QTableWidget>("OutputsGrid").selectRow(1);
    QVERIFY(!enabled->state().checked);
    QCOMPARE(announcedName(*accessibleChild(rig.form, "Universe1Edit")), QString("Universe 1"));
    rig.click("SearchBtn");
    QVERIFY(SaveScreenshot(rig.form, "dmx-outputs.png"));
    // Escape closes the dialog without calling the keep step, so kept stays empty.
    QTest::keyClick(&rig.form, Qt::Key_Escape);
    QVERIFY(!rig.form.isVisible());
    QVERIFY(!rig.kept);
  }
};

// QTest::qExec returns 0 when every test passes and nonzero otherwise.
int runDmxOutputsTests(int argc, char** argv) {
  DmxOutputsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "DmxOutputsTest.moc"
