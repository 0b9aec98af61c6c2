#include "service/db/sqlite/SqliteConnection.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Statements are kept by their connection; two uses of one text at once must not share.
TEST(StatementCacheTest, TheSameTextTwiceAtOnceStepsApartAndAgainFromTheStart) {
    Testing::TempDir dir;
    Service::SqliteConnection db(dir.path() / "cache.db");
    db.ExecuteScript("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2), (3);");
    constexpr const char* SQL = "SELECT n FROM t WHERE n >= ?1 ORDER BY n;";
    {
        Service::Statement outer = db.Prepare(SQL);
        outer.Bind(1, 1);
        ASSERT_TRUE(outer.Step());
        EXPECT_EQ(outer.Integer(0), 1);
        Service::Statement inner = db.Prepare(SQL);
        inner.Bind(1, 3);
        ASSERT_TRUE(inner.Step());
        EXPECT_EQ(inner.Integer(0), 3);
        ASSERT_TRUE(outer.Step());
        EXPECT_EQ(outer.Integer(0), 2);
    }
    // Kept ones come back without the values and the place of their last use.
    Service::Statement again = db.Prepare(SQL);
    EXPECT_FALSE(again.Step());  // an unbound parameter is NULL: no row
    again.Reset();
    again.Bind(1, 2);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Integer(0), 2);
}

}  // namespace
