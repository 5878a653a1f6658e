#pragma once
// Other programs on a test display's clipboard: clipboard_owner in one of its modes, and xclip.
#include <cstdint>

#include <QProcess>
#include <QStringList>

namespace tsl::e2e {

class ClipboardOwner {
 public:
  // True once it holds the clipboard.
  bool start(const QProcessEnvironment& env, const QStringList& mode) {
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(TSL_CLIPBOARD_OWNER), mode);
    if (!process_.waitForStarted(5000)) return false;
    while (!output_.contains("ready\n") && process_.waitForReadyRead(5000)) output_ += process_.readAllStandardOutput();
    return output_.contains("ready\n");
  }
  // The bytes it has handed over so far.
  std::uint64_t served() {
    while (process_.waitForReadyRead(200)) output_ += process_.readAllStandardOutput();
    output_ += process_.readAllStandardOutput();
    const qsizetype at = output_.lastIndexOf("served ");
    return at < 0 ? 0 : output_.mid(at + 7).split('\n').front().toULongLong();
  }
  ~ClipboardOwner() {
    process_.kill();
    process_.waitForFinished(2000);
  }

 private:
  QProcess process_;
  QByteArray output_;
};

// xclip with the desktop's clipboard; its output. With "-i", it stays behind serving the data.
inline QByteArray xclip(const QProcessEnvironment& env, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + args);
  if (!p.waitForFinished(15000)) p.kill();
  return p.readAllStandardOutput();
}

}  // namespace tsl::e2e
