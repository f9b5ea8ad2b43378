// The message service on Qt: modal boxes of the four kinds and the beep.
#pragma once

#include <string>

#include "platform/Messages.h"

namespace platform {

class QtMessageService : public MessageService {
public:
  // Carriage returns in the text become line breaks in the box.
  tMessageAnswer Show(tMessageKind kind, const std::string& text) override;
  void Beep() override;
};

}  // namespace platform
