// Modal message boxes, as a service that the GUI installs and tests replace.
//
// Code that must tell the user something (numerical routines included) calls
// ShowMessage; it never knows which toolkit, if any, shows the box.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Warning/OK, information/OK, confirmation/Yes-No, error/OK.
enum class tMessageKind { Warning, Information, Confirmation, Error };
enum class tMessageAnswer { Ok, Yes, No };

class MessageService {
public:
  virtual ~MessageService() = default;
  // Shows a modal box of the given kind; returns the button pressed.
  virtual tMessageAnswer Show(tMessageKind kind, const std::string& text) = 0;
  // The system beep.
  virtual void Beep() = 0;
};

// Installs a service (not owned); nullptr puts back the default one, which
// writes the text to standard error, answers No to confirmations and Ok to
// the rest.
void SetMessageService(MessageService* service) noexcept;
MessageService& Messages() noexcept;

inline tMessageAnswer ShowMessage(tMessageKind kind, const std::string& text) {
  return Messages().Show(kind, text);
}
inline void Beep() { Messages().Beep(); }

// The text the default error box shows for an error's message: the message
// itself, unless it says nothing: an empty (or blank) message, or one that is
// only a number (a bare limit), becomes a sentence that says so, so that no
// request ever ends in an empty box or a bare number.
std::string ErrorBoxText(const std::string& message);

// The box text with CR LF and CR turned into line breaks, as a box shows it
// (and as the request run without a window writes it to standard error).
std::string BoxText(const std::string& text);

// For tests: records every box and beep, answers confirmations from a queue
// (No when the queue is empty) and everything else with Ok. Installs itself
// while it lives.
class ScriptedMessages : public MessageService {
public:
  struct Shown {
    tMessageKind kind;
    std::string text;
  };

  ScriptedMessages();
  ~ScriptedMessages() override;

  tMessageAnswer Show(tMessageKind kind, const std::string& text) override;
  void Beep() override { ++beeps; }

  void AnswerNext(tMessageAnswer answer) { answers.push_back(answer); }

  std::vector<Shown> shown;
  std::deque<tMessageAnswer> answers;
  int beeps = 0;

private:
  MessageService* previous_;
};

}  // namespace platform
