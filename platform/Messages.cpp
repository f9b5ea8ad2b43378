/*
 * Routes message boxes through one process-wide service pointer and prepares the texts they show.
 * The pointer starts at a standard-error fallback and is swapped by SetMessageService; Messages
 * reads it on each call, so a swap takes effect at once. ScriptedMessages installs itself on
 * construction and puts the earlier service back on destruction.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <string_view>

namespace platform {

namespace {

class ConsoleMessages : public MessageService {
public:
  tMessageAnswer Show(tMessageKind kind, const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return kind == tMessageKind::Confirmation ? tMessageAnswer::No : tMessageAnswer::Ok;
  }
  void Beep() override {}
};

ConsoleMessages console;
// Never null, since SetMessageService maps null to console; Messages dereferences it unchecked.
MessageService* current = &console;

}  // namespace

std::string ErrorBoxText(const std::string& message) {
  std::size_t b = 0, e = message.size();
  while (b < e && static_cast<unsigned char>(message[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(message[e - 1]) <= ' ') --e;
  if (b == e) return "The request could not be completed: an error occurred that gave no description.";
  const std::string text = message.substr(b, e - b);
  bool digit = false, numeric = true;
  for (const char c : text) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (std::string_view("+-.,eE").find(c) == std::string_view::npos)
      numeric = false;
  }
  // Requiring a digit keeps texts such as "-" or "e" out; " 1e-5 " is trimmed and gives "(limit
  // 1e-5)".
  if (digit && numeric)
    return "The request could not be completed: a value of the computation is out of range (limit " + text + ").";
  // Ordinary text keeps its surrounding blanks.
  return message;
}

std::string BoxText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skips the LF of a CR LF pair, which would otherwise give two breaks.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void SetMessageService(MessageService* service) noexcept { current = service ? service : &console; }

MessageService& Messages() noexcept { return *current; }

ScriptedMessages::ScriptedMessages() : previous_(&Messages()) { SetMessageService(this); }

// Nested instances must end in reverse order of creation, or a destroyed one could be installed
// again.
ScriptedMessages::~ScriptedMessages() { SetMessageService(previous_ == this ? nullptr : previous_); }

tMessageAnswer ScriptedMessages::Show(tMessageKind kind, const std::string& text) {
  shown.push_back({kind, text});
  if (kind != tMessageKind::Confirmation) return tMessageAnswer::Ok;
  if (answers.empty()) return tMessageAnswer::No;
  const tMessageAnswer a = answers.front();
  answers.pop_front();
  return a;
}

}  // namespace platform
