/*
 * Turns a pool sample into a short list of distinct choices, each with a fresh random id. Decoys
 * are shuffled, filtered and cut to length first, and the answer is slipped in last.
 */
#include "service/recovery/RecoveryListBuilder.h"

#include "service/security/Secrets.h"
#include "service/text/TextCase.h"

#include <set>
#include <utility>

namespace Service {

namespace {

constexpr std::size_t CHOICE_ID_BYTES = 8;

template <class T>
void Shuffle(std::vector<T>& items) {
    // Fisher-Yates: each pass settles the last open place, and lists of zero or one item are left
    // alone.
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[Secrets::RandomBelow(static_cast<std::uint32_t>(i))]);
    }
}

}  // namespace

RecoveryList RecoveryListBuilder::Build(std::string key, const std::vector<std::string>& decoys,
                                        const std::optional<std::string>& answer) {
    std::set<std::string> seen;
    // Seeding the set with the answer makes the loop below skip any decoy that equals it, as well
    // as repeated decoys.
    if (answer) seen.insert(TextCase::ToLower(*answer));

    std::vector<std::string> candidates = decoys;
    Shuffle(candidates);
    std::vector<std::string> answers;
    // With an answer four decoys are taken, without one five; if the distinct decoys run out, the
    // list is shorter.
    const std::size_t wanted = answer ? CHOICES - 1 : CHOICES;
    for (const std::string& candidate : candidates) {
        if (answers.size() == wanted) break;
        if (seen.insert(TextCase::ToLower(candidate)).second) answers.push_back(TextCase::Title(candidate));
    }
    if (answer) {
        // The +1 makes the end a possible place too: four decoys leave five positions.
        answers.insert(answers.begin() + Secrets::RandomBelow(static_cast<std::uint32_t>(answers.size() + 1)),
                       TextCase::Title(*answer));
    }

    RecoveryList list{std::move(key), {}};
    for (std::string& text : answers) {
        list.choices.push_back({Secrets::RandomHex(CHOICE_ID_BYTES), std::move(text)});
    }
    return list;
}

}  // namespace Service
