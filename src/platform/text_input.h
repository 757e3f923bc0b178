// The platform's text entry: switched on while a text field has the keyboard focus, so that typed
// characters (and on phones the on-screen keyboard) arrive only then; and the clipboard a paste
// reads from.
#pragma once

#include <string>

#include "platform/math_types.h"

namespace manifesto {

class TextInput {
 public:
  virtual ~TextInput() = default;
  // `field` in window pixels: input methods and on-screen keyboards keep clear of it.
  virtual void Start(const Rect& field) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
  // Empty when the clipboard holds no text.
  virtual std::string ClipboardText() const = 0;
};

// Headless runs and tests: remembers whether text input is on; the clipboard holds what a test put there.
class RecordingTextInput final : public TextInput {
 public:
  void Start(const Rect& field) override;
  void Stop() override { active_ = false; }
  bool Active() const override { return active_; }
  std::string ClipboardText() const override { return clipboard; }
  const Rect& Field() const { return field_; }

  std::string clipboard;

 private:
  bool active_ = false;
  Rect field_;
};

}  // namespace manifesto
