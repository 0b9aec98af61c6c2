/*
 * Reads the games of the catalog, one by id or the recommended ones, through a shared column list
 * and row reader. Nothing here writes to the table.
 */
#include "service/store/AppStore.h"

#include <string>

namespace Service {

namespace {

// The order of these columns is the order of the numbers in ReadApp; change both together.
constexpr std::string_view SELECT_APP =
    "SELECT id, slug, title, brief, picture, appstore, googleplay, windows_store, apk, ios_version, android_version, "
    "windows_version, recommended FROM apps ";

// Built by appending: GCC 12 warns falsely on a string + literal here.
std::string SelectApps(std::string_view condition) {
    std::string sql(SELECT_APP);
    sql.append(condition);
    return sql;
}

// Takes the row the statement stands on and does not step it, so the caller must have had a
// successful Step first.
App ReadApp(const Statement& row) {
    App app;
    app.id = row.Integer(0);
    app.slug = row.Text(1);
    app.title = row.Text(2);
    app.brief = row.Text(3);
    app.picture = row.Text(4);
    app.appstore = row.Text(5);
    app.googleplay = row.Text(6);
    app.windows_store = row.Text(7);
    app.apk = row.Text(8);
    app.ios_version = row.Text(9);
    app.android_version = row.Text(10);
    app.windows_version = row.Text(11);
    app.recommended = row.Integer(12) != 0;
    return app;
}

}  // namespace

std::optional<App> AppStore::Find(std::int64_t id) {
    return _database.Read([&](Connection& db) -> std::optional<App> {
        Statement statement = db.Prepare(SelectApps("WHERE id = ?1;"));
        statement.Bind(1, id);
        if (!statement.Step()) return std::nullopt;
        return ReadApp(statement);
    });
}

std::vector<App> AppStore::Recommended(std::int64_t playing) {
    return _database.Read([&](Connection& db) {
        // A `playing` that matches no game leaves out nothing. With no recommended game the list
        // is empty, and the order by id keeps it the same from call to call.
        Statement statement = db.Prepare(SelectApps("WHERE recommended <> 0 AND id <> ?1 ORDER BY id;"));
        statement.Bind(1, playing);
        std::vector<App> apps;
        while (statement.Step()) apps.push_back(ReadApp(statement));
        return apps;
    });
}

}  // namespace Service
