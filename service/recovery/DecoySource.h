#pragma once

#include "service/db/Database.h"
#include "service/store/CatalogStore.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

// Where a list's decoys come from, so that the answer is in exactly the shipped pools
// its decoys are in: the pools are public, and a choice that is in another set of them
// than the others stands out. An answer in its own pool only (the common case) gets, in
// each list, entries of that list's pool only, which hides the question too; one in
// other pools gets entries of exactly those pools in every list; one in no pool gets
// entries of the operator's private lists (`decoys/question-<id>.txt`, `decoys/a1.txt`...
// in the data folder, one a line, shipped nowhere and never stored) of the answer's
// shape (word count, letters beyond ASCII) where there are enough, and without a
// private list the pool's entries as before (which then single the answer out).
class DecoySource {
public:
    DecoySource(Database& database, CatalogStore& catalog, const std::filesystem::path& privateDir);

    // Up to `count` candidates for a list of `pool` in an account whose answer is
    // `answer`, to the question whose pool is `ownPool`.
    [[nodiscard]] std::vector<std::string> Candidates(const std::string& pool, const std::string& ownPool,
                                                      const std::string& answer, std::size_t count);

private:
    struct Shape {
        std::size_t words;
        bool beyondAscii;
        auto operator<=>(const Shape&) const = default;
    };
    [[nodiscard]] static Shape ShapeOf(const std::string& text);
    // The shipped pools that hold `text`, in any letter case, joined by newlines.
    [[nodiscard]] std::string PoolsOf(const std::string& text) const;
    [[nodiscard]] static std::vector<std::string> Draw(std::vector<std::string> from, std::size_t count);
    // The shipped pools' entries, folded; the private lists without them. Loaded at first
    // use, once the seed has filled the pools.
    void Load();

    Database& _database;
    CatalogStore& _catalog;
    std::map<std::string, std::vector<std::string>> _private;
    std::mutex _loading;
    bool _loaded = false;
    // Folded entry -> the pools that hold it; pools (as PoolsOf joins them) -> entries.
    std::map<std::string, std::set<std::string>> _pools;
    std::map<std::string, std::vector<std::string>> _byPools;
};

}  // namespace Service
