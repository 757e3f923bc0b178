// Automation scripts: one command a line, run frame by frame through the same paths a player uses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/bots/bot_player.h"
#include "app/bots/nation_tap.h"

namespace manifesto {

class Engine;

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::string argument;  // first word after the verb
  std::string rest;      // everything after the argument
  std::string text;      // everything after the verb
};

class ScriptRunner {
 public:
  // Reads and checks every line; null with "FILE:LINE: reason" in error for a bad script.
  static std::unique_ptr<ScriptRunner> Load(const std::string& path, std::string& error);
  static std::unique_ptr<ScriptRunner> Parse(const std::string& text, const std::string& name, std::string& error);

  // Runs the commands that are due this frame, before the engine's frame. A screenshot command
  // names the file that the frame about to run must be saved to.
  void Step(Engine& engine, std::string& screenshot);
  bool Finished() const { return finished_; }
  // While a fast-forward runs, frames go at the fixed step without drawing or waiting.
  bool FastForwarding() const { return fastForwardUntil_ >= 0; }
  // 0 when every command held, 2 when one failed (its reason is printed).
  int ExitCode() const { return exitCode_; }

 private:
  enum class Outcome { Done, Wait, Failed };

  Outcome Run(const ScriptCommand& command, Engine& engine, std::string& screenshot);
  // tap-nation and tap-perk.
  Outcome Tap(const ScriptCommand& command, Engine& engine, double waited);
  Outcome FastForward(const ScriptCommand& command, Engine& engine);
  Outcome Type(const ScriptCommand& command, Engine& engine, double waited);
  Outcome Hover(const ScriptCommand& command, Engine& engine, double waited);
  Outcome ExpectCalm(const ScriptCommand& command, Engine& engine);
  Outcome ExpectSpeed(const ScriptCommand& command, Engine& engine);
  void CountPlayedSeconds(Engine& engine);
  void Fail(const ScriptCommand& command, const std::string& reason);

  std::string name_;
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  // Real seconds spent on the current command, for waits and for the time a widget may take.
  double commandStart_ = -1;
  NationTap tap_;
  BotPlayer bot_;
  double fastForwardUntil_ = -1;  // game time
  int pausedFrames_ = 0;  // in a row
  // Real seconds the current level has run with its calendar going.
  double playedSeconds_ = 0;
  const void* playedLevel_ = nullptr;
  bool fixedStepBefore_ = false;
  bool tapAimed_ = false;
  bool keyReleasePending_ = false;
  int pendingKey_ = 0;
  // Bytes of the current type command already typed.
  std::size_t typed_ = 0;
  bool finished_ = false;
  int exitCode_ = 0;
};

}  // namespace manifesto
