/*
 * Start overwrites the remembered field; Stop leaves the last one readable.
 */
#include "platform/text_input.h"

namespace manifesto {

void RecordingTextInput::Start(const Rect& field) {
  active_ = true;
  field_ = field;
}

}  // namespace manifesto
