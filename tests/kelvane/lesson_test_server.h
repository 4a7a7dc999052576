// A small HTTP server for the workbook tests, on a free loopback port.  It
// reads one request per connection, decodes the form body, and answers
// with what the test's handler returns, after an optional delay; it can
// also answer with raw bytes (garbage) or close without a word.  The
// handler sees the decoded form fields and the request path as "_path".  With it
// the tests run the window's real Qt transport against a server that is
// slow, broken or down, which the real lesson server never is on purpose.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvane::testing {

// One form field value, decoded ("+" is a blank, %XX a byte).
inline std::string FormDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

inline std::map<std::string, std::string> FormFields(const std::string& body) {
  std::map<std::string, std::string> fields;
  size_t start = 0;
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    std::string pair = body.substr(start, end - start);
    size_t eq = pair.find('=');
    if (eq != std::string::npos) fields[pair.substr(0, eq)] = FormDecode(pair.substr(eq + 1));
    start = end + 1;
  }
  return fields;
}

// Rows of the protocol: every field ends with "|"; a line break inside a
// field is the byte 0xF0.
inline std::string AnswerRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (std::string field : row) {
      std::string clean;
      for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\r' && i + 1 < field.size() && field[i + 1] == '\n') continue;
        clean += field[i] == '\n' ? '\xF0' : field[i];
      }
      out += clean + "|";
    }
    out += "\n";
  }
  return out;
}

class LessonTestServer : public QObject {
 public:
  struct Reply {
    std::string body;
    int delay_ms = 0;
    bool raw = false;    // body is sent as it is, without an HTTP head
    bool close = false;  // close the connection without answering
  };
  using Handler = std::function<Reply(const std::map<std::string, std::string>& fields)>;

  explicit LessonTestServer(Handler handler) : handler_(std::move(handler)) {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  std::string Address() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  std::vector<std::map<std::string, std::string>> requests;

 private:
  void Read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    int head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0) return;
    QByteArray head = buffer.left(head_end).toLower();
    int length = 0;
    int at = head.indexOf("content-length:");
    if (at >= 0) length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
    if (buffer.size() < head_end + 4 + length) return;
    std::string body = buffer.mid(head_end + 4, length).toStdString();
    auto fields = FormFields(body);
    // the request line's path, for the GETs of pictures
    QList<QByteArray> request_line = buffer.left(buffer.indexOf("\r\n")).split(' ');
    fields["_path"] = request_line.size() > 1 ? request_line[1].toStdString() : std::string();
    requests.push_back(fields);
    buffers_.erase(socket);
    Reply reply = handler_(fields);
    auto send = [socket, reply] {
      if (reply.close) {
        socket->disconnectFromHost();
        return;
      }
      QByteArray data;
      if (!reply.raw) {
        data = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(static_cast<qsizetype>(reply.body.size())) + "\r\n\r\n";
      }
      data += QByteArray::fromStdString(reply.body);
      socket->write(data);
      socket->disconnectFromHost();
    };
    if (reply.delay_ms > 0) {
      QTimer::singleShot(reply.delay_ms, socket, send);
    } else {
      send();
    }
  }

  Handler handler_;
  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffers_;
};

}  // namespace kelvane::testing
