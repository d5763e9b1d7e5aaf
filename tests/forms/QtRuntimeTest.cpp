/*
 * Checks who owns the QApplication that a runtime lease hands out. A lease borrows the host's
 * application if that one supports widgets and throws if it does not. With no application present,
 * the first lease makes one, later leases share it and the last to go frees it.
 */
#include "forms/qt/QtRuntime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <memory>
#include <optional>
#include <stdexcept>

namespace pt {
namespace {

// Qt keeps references to argc and argv for the application's life.
int hostArgc = 1;
char hostProgram[] = "host";
char* hostArgv[] = {hostProgram, nullptr};

TEST(QtRuntime, BorrowsTheHostsWidgetApplicationAndLeavesItAlive) {
  QApplication hostApp(hostArgc, hostArgv);
  {
    QtRuntime lease;
    EXPECT_EQ(&lease.Application(), &hostApp);
    EXPECT_FALSE(lease.OwnsApplication());
  }
  EXPECT_EQ(QCoreApplication::instance(), &hostApp);
}

TEST(QtRuntime, RefusesAHostWhoseApplicationCannotShowWidgets) {
  {
    QCoreApplication hostApp(hostArgc, hostArgv);
    EXPECT_THROW(QtRuntime(), std::runtime_error);
    EXPECT_EQ(QCoreApplication::instance(), &hostApp);
  }
  {
    // QGuiApplication can open windows but not widgets, so it is refused like the plain core
    // application, and the host's object stays in place.
    QGuiApplication hostApp(hostArgc, hostArgv);
    EXPECT_THROW(QtRuntime(), std::runtime_error);
    EXPECT_EQ(QCoreApplication::instance(), &hostApp);
  }
}

TEST(QtRuntime, MakesOneApplicationSharedByLeasesAndFreesItWithTheLast) {
  // The count of leases must start from nothing: an application left over from another test would
  // be borrowed instead of made.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  auto first = std::make_unique<QtRuntime>();
  auto second = std::make_unique<QtRuntime>();
  EXPECT_TRUE(first->OwnsApplication());
  EXPECT_TRUE(second->OwnsApplication());
  EXPECT_EQ(&first->Application(), &second->Application());
  EXPECT_EQ(QCoreApplication::instance(), &first->Application());

  // The lease that caused the application to be made goes first, which shows that its life depends
  // on the remaining leases and not on its maker.
  first.reset();
  EXPECT_EQ(QCoreApplication::instance(), &second->Application());
  second.reset();
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(QtRuntime, MakesAFreshApplicationAfterTheLastOneWasFreed) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    QtRuntime lease;
    EXPECT_TRUE(lease.OwnsApplication());
    EXPECT_EQ(QCoreApplication::instance(), &lease.Application());
    EXPECT_EQ(QApplication::platformName(), QStringLiteral("offscreen"));
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
} // namespace pt
