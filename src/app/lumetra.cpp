#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "app/InstanceLock.h"
#include "app/StartUp.h"
#include "app/fMain.h"
#include "controls/GuiText.h"
#include "controls/fMessageDlg.h"
#include "output/UsbPorts.h"

namespace {

constexpr const char* kQuitAfterFirstPaint = "--quit-after-first-paint";

// Ends the message loop once the window has been painted for the first time, for timing the start;
// exit, unlike quit, leaves the windows alone, so no close question is asked.
class FirstPaintQuit : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool quitting_ = false;
};

struct CommandLine {
  bool quitAfterFirstPaint = false;
  std::vector<std::string> arguments;
};

CommandLine readCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kQuitAfterFirstPaint) == 0) {
      line.quitAfterFirstPaint = true;
    } else {
      line.arguments.emplace_back(argv[i]);
    }
  }
  return line;
}

void runMainWindow(const CommandLine& line) {
  TMainForm form({OutputLinks(NewUsbLink(SerialPorts), NewLanLink()), true, line.arguments});
  FirstPaintQuit firstPaint;
  if (line.quitAfterFirstPaint) form.installEventFilter(&firstPaint);
  form.show();
  QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The desktop matches the windows to the installed entry and its icon.
  QGuiApplication::setDesktopFileName("lumetra");
  QApplication::setWindowIcon(QIcon::fromTheme("lumetra"));
  const CommandLine line = readCommandLine(argc, argv);
  const StartUpWindows windows{
      .showMessage = [](const UserMessage& message) { ShowUserMessage(message); },
      .showError = [](const std::exception& error) { MyMessageBox(toQ(error.what()), MessageKind::Error, ButtonOk); },
      .runMainWindow = [&line] { runMainWindow(line); },
  };
  return RunStartUp(QCoreApplication::applicationFilePath().toStdString(), InstanceLock::DefaultPath(), windows);
}
