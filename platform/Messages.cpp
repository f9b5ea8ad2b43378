#include "platform/Messages.h"

#include <cstdio>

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
MessageService* current = &console;

}  // namespace

void SetMessageService(MessageService* service) noexcept { current = service ? service : &console; }

MessageService& Messages() noexcept { return *current; }

ScriptedMessages::ScriptedMessages() : previous_(&Messages()) { SetMessageService(this); }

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
