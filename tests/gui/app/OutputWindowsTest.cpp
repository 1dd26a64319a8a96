/*
 * Qt tests that drive the main window through finding, choosing and storing DMX outputs: USB
 * modules backed by pseudo-terminals, LAN modules answered on loopback by LoopModules, and Art-Net
 * or sACN outputs kept in user settings. Each test registers its modal handlers with WhenModal,
 * WhenModalShows or AnswerModal before it builds or triggers the thing that raises the window. It
 * then reads what the handler captured right after MainRig is built, which relies on those windows
 * appearing during its start. StartWarning and drain let a test start a second rig without the
 * first rig's boxes or packets leaking into its checks.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "LanFixture.h"
#include "MainRig.h"
#include "Suites.h"
#include "app/OutputSettings.h"
#include "output/ArtNetSocket.h"
#include "support/PermissionsEnforced.h"
#include "support/PtyModule.h"

namespace {

using namespace std::chrono_literals;

// LAN modules on loopback: the search's discovery reaches them through one fake adapter, and each
// answers with its node reply.
class LoopModules {
 public:
  // socket_ is already bound here, because members are built before the body runs, so its
  // OS-chosen port can become the client's remote port and every discovery the client sends lands
  // on socket_. The single loopback adapter keeps discovery off real networks.
  explicit LoopModules(std::vector<std::array<std::uint8_t, 4>> ips) : ips_(std::move(ips)) {
    ArtNetOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    options.remotePort = socket_.LocalPort();
    options.adapters = [] { return LanAdapters{{"127.0.0.1", "127.0.0.1"}}; };
    lan = std::make_shared<AArtNet>(options);
    // The thread starts only after lan is assigned, since serve reads lan->LocalPort() for every
    // reply.
    thread_ = std::jthread([this](const std::stop_token& stop) { serve(stop); });
  }

  std::shared_ptr<AArtNet> lan;

 private:
  // The 20 ms receive timeout lets a stop request end the loop within about that time. Only
  // packets of exactly kDiscoverySize count as discovery, and each one gets one reply per address,
  // named from the last octet, so {127,0,0,2} answers as "LAN-2". With no addresses nothing is
  // sent, which the client reports as not found.
  void serve(const std::stop_token& stop) {
    std::array<std::uint8_t, 2048> buffer{};
    while (!stop.stop_requested()) {
      const auto got = socket_.Receive(buffer, 20ms);
      if (!got || got->length != kDiscoverySize) continue;
      for (const auto& ip : ips_)
        socket_.SendTo(kLoopback, lan->LocalPort(), NodeReply(ip, "LAN-" + std::to_string(ip[3])));
    }
  }

  ArtNetSocket socket_{"127.0.0.1", 0};
  std::vector<std::array<std::uint8_t, 4>> ips_;
  // Declared last, so it is destroyed first: the jthread asks serve to stop and joins before
  // socket_ and lan go away.
  std::jthread thread_;
};

// Whether an ArtDmx packet reaches the socket within a second.
bool receivesArtDmx(const ArtNetSocket& node) {
  std::array<std::uint8_t, 1024> packet{};
  const auto until = std::chrono::steady_clock::now() + 1s;
  while (std::chrono::steady_clock::now() < until) {
    // Each wait is at most 100 ms, so other packets are skipped until the one-second deadline. The
    // literal "Art-Net" is eight bytes with its terminating zero, and bytes 8 and 9 hold the
    // opcode 0x5000 low byte first, which Art-Net uses for ArtDmx.
    const auto got = node.Receive(packet, 100ms);
    if (got && got->length >= 18 && std::equal(packet.begin(), packet.begin() + 8, "Art-Net") && packet[8] == 0x00 &&
        packet[9] == 0x50)
      return true;
  }
  return false;
}

// Answers a box shown while a rig starts, so a start that warns does not hang, and notes it; once
// the start is over it leaves later windows alone.
class StartWarning {
 public:
  StartWarning() {
    // The lambda holds its own copies of the shared flags, so it stays valid whatever the
    // StartWarning's lifetime.
    WhenModal([shown = shown_, over = over_](QWidget& modal) {
      if (*over) return true;
      *shown = true;
      if (auto* ok = modal.findChild<QPushButton*>("YesOkBtn")) ok->click();
      return true;
    });
  }
  // Whether a box was shown.
  bool Shown() {
    *over_ = true;
    // Setting over_ first means any box after this call is ignored, so call it only once the rig
    // has finished starting.
    return *shown_;
  }

 private:
  std::shared_ptr<bool> shown_ = std::make_shared<bool>(false);
  std::shared_ptr<bool> over_ = std::make_shared<bool>(false);
};

void drain(const ArtNetSocket& socket) {
  std::array<std::uint8_t, 1024> packet{};
  // A zero timeout reads only what is already queued, so the loop ends as soon as the socket is
  // empty.
  while (socket.Receive(packet, 0ms)) {
  }
}

}  // namespace

class OutputWindowsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void blackoutWritesTheClubsPairsOverTheOutputUntilTurnedOff() {
    PtyModule module;
    MainRig rig({module.path()}, {kDemoArchive});
    const std::vector<BlacOutPair> pairs = rig.form().Model().club.blackout;
    QVERIFY(!pairs.empty());
    const BlacOutPair pair = pairs.front();
    QVERIFY(pair.channel < 512);
    // XOR with 0x55 always changes the value, so the manual level differs from the blackout level,
    // for example 0 becomes 0x55, and the frame shows which one is being written.
    rig.form().Model().space.lock()->SetManual(pair.channel, static_cast<std::uint8_t>(pair.value ^ 0x55));

    rig.child<QToolButton>("BlackoutSBtn").click();
    auto& blackout = rig.child<QDialog>("TBlackoutForm");
    QVERIFY(blackout.isVisible());
    QVERIFY(rig.form().Tick().Blackout());
    // Waiting for three frames beyond those already received lets output move past frames sent
    // before blackout began.
    module.awaitReceived(module.received() + 3);
    QTRY_COMPARE(LastFrame(module).at(static_cast<std::size_t>(pair.channel)), pair.value);

    blackout.findChild<QPushButton*>("TurnOffBtn")->click();
    QVERIFY(!blackout.isVisible());
    QVERIFY(!rig.form().Tick().Blackout());
    // The action's checked state is read from the tick only when actions are updated, so this must
    // run before the check below.
    rig.form().UpdateActions();
    QVERIFY(!rig.child<QAction>("actBlackout").isChecked());
    QTRY_COMPARE(LastFrame(module).at(static_cast<std::size_t>(pair.channel)), pair.value ^ 0x55);
  }

  void ofTwoUsbModulesTheUserChoosesOne() {
    PtyModule first(512, "Left");
    PtyModule second(1024, "Right");
    QStringList offered;
    WhenModal([&offered](QWidget& modal) {
      auto* modules = modal.findChild<QComboBox*>("ModuleCBox");
      // Other boxes are left to other handlers by returning false.
      if (modal.objectName() != "TModuleForm" || modules == nullptr) return false;
      for (int i = 0; i < modules->count(); ++i) offered.append(modules->itemText(i));
      // Index 1 is "Right", so Selected() must be 1 and the caption must name the second port.
      modules->setCurrentIndex(1);
      modal.findChild<QPushButton*>("OkBtn")->click();
      return true;
    });
    MainRig rig({first.path(), second.path()});
    QCOMPARE(offered, (QStringList{"Left", "Right"}));
    QCOMPARE(rig.usb->Selected(), 1);
    QCOMPARE(rig.caption(), QString::fromStdString("Lumetra USB:" + second.path() + " []"));
  }

  void aLoneLanModuleIsTakenAndTheSearchWindowClosesByItself() {
    LoopModules modules({{127, 0, 0, 1}});
    QStringList lines;
    WhenModal([&lines](QWidget& modal) {
      auto* found = modal.findChild<QComboBox*>("ModuleCBox");
      // The handler waits until the list has a line; with one module it only records it, since the
      // window is expected to close without a click.
      if (modal.objectName() != "TArtNetSelForm" || found == nullptr || found->count() == 0) return false;
      lines.append(found->currentText());
      return true;
    });
    MainRig rig({}, {}, modules.lan);
    QCOMPARE(lines, QStringList{"127.0.0.1   LAN-1"});
    QCOMPARE(rig.caption(), "Lumetra LAN: LAN-1 []");
    QCOMPARE(modules.lan->State(), StateSelected);
  }

  void ofSeveralLanModulesTheUserPicksOneWithOk() {
    LoopModules modules({{127, 0, 0, 1}, {127, 0, 0, 2}});
    WhenModal([](QWidget& modal) {
      auto* ok = modal.findChild<QPushButton*>("OkBtn");
      // Returning false until OkBtn is enabled lets the handler wait for discovery to fill the
      // list before choosing 127.0.0.2.
      if (modal.objectName() != "TArtNetSelForm" || ok == nullptr || !ok->isEnabled()) return false;
      modal.findChild<QComboBox*>("ModuleCBox")->setCurrentIndex(1);
      ok->click();
      return true;
    });
    MainRig rig({}, {}, modules.lan);
    QCOMPARE(modules.lan->CurrentIp(), "127.0.0.2");
    QCOMPARE(rig.caption(), "Lumetra LAN: LAN-2 []");
  }

  // Ports the user may not open are not a missing module: the user learns what to do, once.
  void refusedSerialPortsNameTheDialoutGroupInsteadOfNoModule() {
    PtyModule module;
    std::filesystem::permissions(module.path(), std::filesystem::perms::none);
    QStringList warnings;
    WhenModal([&warnings](QWidget& box) {
      auto* text = box.findChild<QLabel*>("MessageText");
      if (text == nullptr) return false;
      warnings.append(text->text());
      SaveScreenshot(box, "serial-ports-denied.png");
      box.findChild<QPushButton*>("YesOkBtn")->click();
      return true;
    });
    // The optional lets the rig be built inside the scope where permissions are enforced and still
    // be checked after it ends.
    std::optional<MainRig> rig;
    {
      const PermissionsEnforced user;
      rig.emplace(std::vector<std::string>{module.path()});
    }
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.front().contains("dialout"));
    QCOMPARE(rig->caption(), "Lumetra: no DMX module []");
  }

  void noLanModuleShowsNotFoundThenTheWarning() {
    LoopModules modules({});
    QStringList found;
    WhenModal([&found](QWidget& modal) {
      auto* lines = modal.findChild<QComboBox*>("ModuleCBox");
      if (modal.objectName() != "TArtNetSelForm" || lines == nullptr || lines->count() == 0) return false;
      found.append(lines->currentText());
      return true;
    });
    // The search window shows "not found" first, then this answers the warning that follows it.
    const auto warning = AnswerModal("YesOkBtn");
    MainRig rig({}, {}, modules.lan);
    QCOMPARE(found, QStringList{"not found"});
    QVERIFY(warning->texts.contains("NO DMX MODULE"));
    QCOMPARE(modules.lan->State(), StateNotFound);
    QCOMPARE(rig.caption(), "Lumetra: no DMX module []");
  }

  // Outputs set in the window are kept in the user settings, run at once, and run again at the
  // next start, where they stand in for the missing module.
  void outputsSetInTheWindowRunAndComeBackAtTheNextStart() {
    // Bound on the Art-Net port for both starts, so output from either rig reaches it.
    const ArtNetSocket node("127.0.0.31", 6454);
    {
      const auto warning = AnswerModal("YesOkBtn");
      MainRig rig({});
      QVERIFY(warning->texts.contains("NO DMX MODULE"));
      WhenModalShows([](QWidget& modal) {
        QTest::mouseClick(modal.findChild<QPushButton*>("AddArtNetBtn"), Qt::LeftButton);
        QTest::keyClicks(modal.findChild<QLineEdit*>("AddressEdit"), "127.0.0.31");
        QTest::mouseClick(modal.findChild<QPushButton*>("OkBtn"), Qt::LeftButton);
      });
      rig.form().findChild<QAction*>("actDmxOutputs")->trigger();
      QCOMPARE(rig.caption(), "Lumetra: Art-Net 127.0.0.31 []");
      QVERIFY(receivesArtDmx(node));
      const auto kept = ReadOutputs(Settings::ForUser());
      QCOMPARE(kept.size(), 1u);
      QCOMPARE(OutputTargetText(kept.front()), std::string("artnet:127.0.0.31@0,1"));
    }
    // Packets still queued from the first rig are dropped, so the second receivesArtDmx proves the
    // restarted rig sends.
    drain(node);
    StartWarning warning;
    MainRig rig({}, {}, nullptr, true);
    QVERIFY(!warning.Shown());
    QCOMPARE(rig.caption(), "Lumetra: Art-Net 127.0.0.31 []");
    QVERIFY(receivesArtDmx(node));
  }

  // The operator learns of an output that cannot send without a box stopping the show.
  void anOutputThatCannotSendIsNamedInTheStatusBar() {
    // The output is stored before the rig starts, so the start picks it up instead of warning
    // about a missing module.
    QVERIFY(WriteOutputs(Settings::ForUser(), {*ParseOutputTarget("sacn:10.255.255.1@1,2")}));
    StartWarning warning;
    MainRig rig({}, {}, nullptr, true);
    QVERIFY(!warning.Shown());
    // QTRY waits because the status message may appear only after the output first tries to send.
    QTRY_VERIFY(rig.form().statusBar()->currentMessage().contains("sacn:10.255.255.1@1,2: cannot send"));
  }
};

int runOutputWindowsTests(int argc, char** argv) {
  OutputWindowsTest test;
  // qExec runs every private slot in turn and returns zero only when all pass.
  return QTest::qExec(&test, argc, argv);
}

#include "OutputWindowsTest.moc"
