#pragma once
// A real SMTP server on loopback (python3-aiosmtpd), started by the test that needs it, and the
// messages it accepted as an independent reader (Python's email package) decoded them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace kvtest {

class LocalSmtpServer {
 public:
  // Without `user` the server takes mail from anybody; with it, only after that login. With a
  // certificate and key (PEM files) it offers STARTTLS and takes mail only over TLS.
  explicit LocalSmtpServer(const std::string& user = {}, const std::string& password = {},
                           const std::string& certificate = {}, const std::string& key = {});
  ~LocalSmtpServer();
  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  const std::string& startError() const { return error_; }
  // The accepted messages in order: the JSON record of each (see smtp_server.py).
  std::vector<QJsonObject> messages() const;
  // The raw text of message `n` (1-based) as received.
  std::string raw(int n) const;
  // The library's mail goes to this server (without TLS) from `sender` while `env` lives.
  void UseForMail(ScopedEnv& env, const std::string& sender) const;

 private:
  TempDir dir_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
  std::string error_;
};

}  // namespace kvtest
