/*
 * Picks the decoys for recovery lists according to which shipped pools hold the player's answer.
 * The constructor reads the private lists from text files; the first call of Candidates runs Load,
 * which indexes the shipped entries from the database in two maps. Candidates then draws at random
 * from those maps or the private lists, or falls back to the catalogue's own sample. The lock
 * covers Load alone, so the maps must not change after it.
 */
#include "service/recovery/DecoySource.h"

#include "platform/storage/FileReader.h"
#include "service/recovery/RecoveryListBuilder.h"
#include "service/security/Secrets.h"
#include "service/text/TextCase.h"
#include "service/text/TextRules.h"

#include <algorithm>
#include <sstream>

namespace Service {

namespace {

constexpr std::size_t MAX_ENTRY_BYTES = 128;

// "question:3" is kept in "question-3.txt".
std::string FileStemOf(const std::string& pool) {
    std::string name = pool;
    std::replace(name.begin(), name.end(), ':', '-');
    return name;
}

}  // namespace

DecoySource::DecoySource(Database& database, CatalogStore& catalog, const std::filesystem::path& privateDir)
    : _database(database), _catalog(catalog) {
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception: there are then no private lists.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(privateDir, error)) {
        if (entry.path().extension() != ".txt") continue;
        const auto read = Platform::FileReader::ReadAll(entry.path());
        if (!read) continue;
        std::istringstream lines(read.bytes);
        auto& list = _private[entry.path().stem().string()];
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && TextRules::IsPlainText(line, MAX_ENTRY_BYTES)) list.push_back(line);
        }
    }
}

// Words are split at whitespace, and any byte with the high bit set counts as beyond ASCII: "José
// María" gives 2 and true.
DecoySource::Shape DecoySource::ShapeOf(const std::string& text) {
    std::istringstream words(text);
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    const bool beyond =
        std::any_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
    return {count, beyond};
}

std::string DecoySource::PoolsOf(const std::string& text) const {
    const auto found = _pools.find(TextCase::ToLower(text));
    if (found == _pools.end()) return {};
    std::string joined;
    // The set is sorted, so equal sets of pools always give the same key for `_byPools`: "a1" and
    // "a2" become a1, newline, a2, newline.
    for (const std::string& pool : found->second) joined.append(pool).push_back('\n');
    return joined;
}

void DecoySource::Load() {
    std::lock_guard lock(_loading);
    if (_loaded) return;
    std::vector<std::pair<std::string, std::string>> entries;
    _database.Read([&](Connection& db) {
        Statement all = db.Prepare("SELECT pool, answer FROM decoys;");
        while (all.Step()) entries.emplace_back(all.Text(0), all.Text(1));
    });
    // Must be complete before the next loop, whose PoolsOf calls read it.
    for (const auto& [pool, text] : entries) _pools[TextCase::ToLower(text)].insert(pool);
    std::set<std::string> seen;
    for (const auto& [pool, text] : entries) {
        // An entry in several pools is listed once, in its first spelling.
        if (seen.insert(TextCase::ToLower(text)).second) _byPools[PoolsOf(text)].push_back(text);
    }
    for (auto& [file, list] : _private) {
        std::erase_if(list, [&](const std::string& text) { return _pools.contains(TextCase::ToLower(text)); });
    }
    // Set last, so if the database read throws, the next call tries again.
    _loaded = true;
}

std::vector<std::string> DecoySource::Draw(std::vector<std::string> from, std::size_t count) {
    const std::size_t wanted = std::min(count, from.size());
    // A shuffle that stops after `wanted` places: each round swaps a random entry from the rest
    // into place i, so no position is drawn twice. It works on a copy, leaving the pools in order.
    for (std::size_t i = 0; i < wanted; ++i) {
        const auto j = i + Secrets::RandomBelow(static_cast<std::uint32_t>(from.size() - i));
        std::swap(from[i], from[j]);
    }
    from.resize(wanted);
    return from;
}

std::vector<std::string> DecoySource::Candidates(const std::string& pool, const std::string& ownPool,
                                                 const std::string& answer, std::size_t count) {
    Load();
    const std::string pools = PoolsOf(answer);
    // The trailing newline makes this an exact match: the answer is in its own pool and no other.
    if (pools == ownPool + "\n") {
        const auto alone = _byPools.find(pool + "\n");
        if (alone != _byPools.end() && alone->second.size() >= RecoveryListBuilder::CHOICES)
            return Draw(alone->second, count);
        return _catalog.DecoySample(pool, count);
    }
    if (!pools.empty()) {
        // Few entries share some sets of pools: then those of the answer's pools too.
        if (const auto same = _byPools.find(pools);
            same != _byPools.end() && same->second.size() >= RecoveryListBuilder::CHOICES) {
            return Draw(same->second, count);
        }
        return _catalog.DecoySample(ownPool, count);
    }
    const auto found = _private.find(FileStemOf(pool));
    if (found == _private.end() || found->second.empty()) return _catalog.DecoySample(pool, count);
    // Reached only for an answer in no shipped pool with a private list at hand.
    const Shape shape = ShapeOf(answer);
    std::vector<std::string> alike;
    for (const std::string& text : found->second) {
        if (ShapeOf(text) == shape) alike.push_back(text);
    }
    // A list's worth: its decoys, and one more in case one is the answer itself.
    return Draw(alike.size() >= RecoveryListBuilder::CHOICES ? alike : found->second, count);
}

}  // namespace Service
