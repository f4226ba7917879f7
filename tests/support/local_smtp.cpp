/*
 * Runs a Python SMTP server as a child process and reads back the messages it leaves as numbered
 * files in a temporary folder. The constructor blocks until the server reports its port; on
 * failure port_ stays 0 and error_ holds the reason, so running() has to be checked before use.
 * UseForMail then directs the library's mail to that port.
 */
#include "support/local_smtp.h"

#include <QStringList>

#include <filesystem>

namespace kvtest {

LocalSmtpServer::LocalSmtpServer(const std::string& user, const std::string& password, const std::string& certificate,
                                 const std::string& key)
    : process_(std::make_unique<QProcess>()) {
  QStringList args;
  args << QString(KV_SOURCE_DIR) + "/tests/support/smtp_server.py" << QString::fromStdString(dir_.path().string());
  if (!user.empty()) args << QString::fromStdString(user) << QString::fromStdString(password);
  if (!certificate.empty()) args << "--tls" << QString::fromStdString(certificate) << QString::fromStdString(key);
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  process_->start(QString::fromStdString(PythonProgram()), args);
  if (!process_->waitForStarted(10000)) {
    error_ = "python3 did not start";
    return;
  }
  std::string line;
  // The line may arrive in pieces, so output is gathered until a line break; the 30 seconds apply
  // to each wait, not to the whole loop.
  while (line.find('\n') == std::string::npos) {
    if (!process_->waitForReadyRead(30000)) {
      error_ = "no READY line: " + process_->readAllStandardError().toStdString();
      return;
    }
    line += process_->readAllStandardOutput().toStdString();
  }
  if (line.rfind("READY ", 0) != 0) {
    error_ = "unexpected output: " + line;
    return;
  }
  // Skips the six characters of "READY ": "READY 2525" gives port 2525.
  port_ = std::stoi(line.substr(6));
}

LocalSmtpServer::~LocalSmtpServer() {
  // Runs before the members are destroyed, so the server is stopped before dir_ removes its
  // folder. Closing its input lets it end by itself; kill is the fallback after 10 seconds.
  if (process_->state() != QProcess::NotRunning) {
    process_->closeWriteChannel();
    if (!process_->waitForFinished(10000)) {
      process_->kill();
      process_->waitForFinished(5000);
    }
  }
}

std::vector<QJsonObject> LocalSmtpServer::messages() const {
  std::vector<QJsonObject> list;
  // Numbers start at 1 and the first missing file ends the list, so a gap would hide later
  // messages.
  for (int n = 1;; ++n) {
    auto file = dir_.path() / ("msg-" + std::to_string(n) + ".json");
    if (!std::filesystem::exists(file)) break;
    list.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(file))).object());
  }
  return list;
}

std::string LocalSmtpServer::raw(int n) const { return ReadFile(dir_.path() / ("msg-" + std::to_string(n) + ".eml")); }

void LocalSmtpServer::UseForMail(ScopedEnv& env, const std::string& sender) const {
  env.set("KOLVANTERA_POCZTA_SERWER", "127.0.0.1");
  env.set("KOLVANTERA_POCZTA_PORT", std::to_string(port_));
  env.set("KOLVANTERA_POCZTA_TLS", "brak");
  env.set("KOLVANTERA_POCZTA_NADAWCA", sender);
}

}  // namespace kvtest
