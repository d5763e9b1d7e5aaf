/*
 * Runs the sender against real loopback sockets: a collector on its own thread, a port nobody
 * listens on, and a listener that never accepts. Send's own result tells whether the sender
 * believes a message went out, while the collector's list tells what arrived. Arrival happens on
 * another thread, so the tests compare messages through WaitForMessages, not straight after Send.
 * The retry test replaces the sender's clock and moves it by hand.
 */
#include <gtest/gtest.h>

#include "LoopbackCollector.h"
#include "SyslogSender.h"

namespace pt::logclient {
namespace {

using namespace std::chrono_literals;
using test::tLoopbackCollector;
using test::UnusedLoopbackPort;

tSyslogEndpoint Loopback(tSyslogTransport transport, uint16_t port) {
  return {transport, "127.0.0.1", std::to_string(port)};
}

// A steady clock that moves only when told.
struct tManualClock {
  tSyslogSender::tClock::time_point now{};
  // The returned function reads the clock through this, so the clock must outlive the sender that
  // holds it and must not be moved in memory.
  tSyslogSender::tClockFunction Function() {
    return [this] { return now; };
  }
};

TEST(tSyslogSender, EveryTransportDeliversMessagesInOrder) {
  for (const tSyslogTransport transport : {tSyslogTransport::Udp, tSyslogTransport::Tcp}) {
    tLoopbackCollector collector(transport);
    tSyslogSender sender(Loopback(transport, collector.Port()), 500ms);
    ASSERT_TRUE(sender.IsResolved());
    // The last text looks like a frame header itself. Over TCP it travels as "4 4 7 ", so a reader
    // has to go by the count and not search the body for digits or blanks.
    const std::vector<std::string> sent{"first", "second with blanks", std::string(3000, 'x'), "4 7 "};
    for (const std::string& message : sent) {
      EXPECT_TRUE(sender.Send(message));
    }
    EXPECT_EQ(collector.WaitForMessages(sent.size()), sent);
  }
}

TEST(tSyslogSender, TcpReconnectsWhenTheCollectorHasClosedTheConnection) {
  tLoopbackCollector collector(tSyslogTransport::Tcp);
  tSyslogSender sender(Loopback(tSyslogTransport::Tcp, collector.Port()), 500ms);
  ASSERT_TRUE(sender.Send("one"));
  ASSERT_EQ(collector.WaitForMessages(1).size(), 1u);
  // The wait above makes sure the connection was accepted and read before it is dropped.
  collector.DropConnections();
  EXPECT_TRUE(sender.Send("two"));
  EXPECT_TRUE(sender.Send("three"));
  EXPECT_EQ(collector.WaitForMessages(3), (std::vector<std::string>{"one", "two", "three"}));
  // One connection carried "one"; the second was opened for "two" and used again for "three".
  EXPECT_EQ(collector.AcceptedConnections(), 2);
}

TEST(tSyslogSender, TcpWaitsTheRetryDelayAfterAFailedConnection) {
  const uint16_t port = UnusedLoopbackPort(tSyslogTransport::Tcp);
  tManualClock clock;
  tSyslogSender sender(Loopback(tSyslogTransport::Tcp, port), 500ms, clock.Function());
  EXPECT_FALSE(sender.Send("while down"));

  tLoopbackCollector collector(tSyslogTransport::Tcp, port);
  // The clock stops 1 ms short of the delay; the next step lands exactly on it, and that must
  // already allow a new attempt.
  clock.now += tSyslogSender::kRetryDelay - 1ms;
  EXPECT_FALSE(sender.Send("within the delay"));
  EXPECT_EQ(collector.AcceptedConnections(), 0) << "no attempt within the delay";

  clock.now += 1ms;
  EXPECT_TRUE(sender.Send("after the delay"));
  EXPECT_EQ(collector.WaitForMessages(1), std::vector<std::string>{"after the delay"});
}

TEST(tSyslogSender, UdpSeesARefusalOfTheLocalMachineAndGoesOnWhenTheCollectorIsBack) {
  const uint16_t port = UnusedLoopbackPort(tSyslogTransport::Udp);
  tSyslogSender sender(Loopback(tSyslogTransport::Udp, port), 500ms);
  EXPECT_FALSE(sender.Send("while down"));
  // UDP has no retry delay to sit out: right after two refusals, the first message sent once the
  // port is bound must get through.
  EXPECT_FALSE(sender.Send("still down"));

  tLoopbackCollector collector(tSyslogTransport::Udp, port);
  EXPECT_TRUE(sender.Send("back"));
  EXPECT_EQ(collector.WaitForMessages(1), std::vector<std::string>{"back"});
}

TEST(tSyslogSender, ACollectorThatStopsReadingCostsATimeOutNotAHang) {
  // Listening without ever accepting: the kernel takes the connection and then its buffers fill.
  uint16_t port = 0;
  const tSocket listener = test::BoundLoopbackSocket(tSyslogTransport::Tcp, 0, port);
  ASSERT_EQ(::listen(listener, 1), 0);

  tSyslogSender sender(Loopback(tSyslogTransport::Tcp, port), 50ms);
  const std::string large(1 << 20, 'x');
  bool refused = false;
  // At most 256 messages of 1 MiB are tried, far more than the socket buffers are expected to
  // hold, and the loop ends at the first refusal.
  for (int i = 0; i < 256 && !refused; ++i) {
    refused = !sender.Send(large);
  }
  EXPECT_TRUE(refused) << "the buffers never filled";
  CloseSocket(listener);
}

} // namespace
} // namespace pt::logclient
