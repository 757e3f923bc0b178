// manifesto-server: the online service as a process; SIGTERM or SIGINT stops it gracefully.
#include "server/log.h"
#include "server/service.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <cstdio>
#include <variant>

int main(int argc, char** argv) {
  using namespace manifesto::server;
  const auto parsed = ParseArguments(argc, argv);
  if (std::holds_alternative<HelpRequested>(parsed)) {
    std::fputs(HelpText(), stdout);
    return 0;
  }
  if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
    std::fprintf(stderr, "manifesto-server: %s (see --help)\n", error->message.c_str());
    return 2;
  }
  const auto& options = std::get<ServiceOptions>(parsed);
  SetLogLevel(options.logLevel);

  // Signals are taken before the service's threads start, so none of them can receive one.
  boost::asio::io_context signals;
  boost::asio::signal_set stopSignals(signals, SIGTERM, SIGINT);
  std::signal(SIGPIPE, SIG_IGN);
  try {
    Service service(options);
    service.Start();
    stopSignals.async_wait([](const boost::system::error_code&, int signal) {
      LogLine(LogLevel::Info, "stopping", {{"signal", signal}});
    });
    signals.run();
    service.Stop();
  } catch (const StorageError& error) {
    std::fprintf(stderr, "manifesto-server: cannot open storage: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "manifesto-server: %s\n", error.what());
    return 2;
  }
  return 0;
}
