/** @file save_store_test.cpp The typed key-value contract, the kept numbers and the per-frame commit. */
#include "platform/store/save_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace quill::store {
namespace {

using Type = StoredValue::Type;

// The pointer leads into the change set itself, so it lasts only as long as that set's writes stay
// as they are. Null means the commit did not write the key, which the delete-all test relies on to
// show that a pending write was dropped.
const StoredValue* FindWrite(const ChangeSet& changes, std::string_view key) {
    // Binding by reference matters: with a copied pair, the address returned below would belong to
    // a variable that is already gone.
    for (const auto& [k, v] : changes.writes)
        if (k == key) return &v;
    return nullptr;
}

// FindWrite stops at its first match and would hide a key written twice, so the once-per-commit
// test counts all matches.
size_t CountWrites(const ChangeSet& changes, std::string_view key) {
    return static_cast<size_t>(std::count_if(changes.writes.begin(), changes.writes.end(),
                                             [&](const auto& w) { return w.first == key; }));
}

// What each typed read answers after one write of each kind (or none).
struct TypedCase {
    const char* name;
    std::function<void(SaveStore&)> write;
    // A case whose key should not answer as this type expects the caller's default here: -7, -7.5f
    // or "dflt". None of the cases stores those values, so a default can't be mistaken for stored
    // data.
    int32_t expectInt;
    float expectFloat;
    std::string expectText;
};

TEST(SaveStoreTest, TypedReadsGiveTheDefaultForAbsentKeysAndOtherTypes) {
    // Each case runs on its own store and reads the one key as all three types. At most one read
    // may find a value, since the last write decides the type and nothing is converted: text "0"
    // gives -7 as an int. Empty text still counts as stored, so it answers "" and not "dflt".
    const TypedCase cases[] = {
        {"absent", [](SaveStore&) {}, -7, -7.5f, "dflt"},
        {"int", [](SaveStore& s) { s.SetInt("K", 42); }, 42, -7.5f, "dflt"},
        {"float", [](SaveStore& s) { s.SetFloat("K", 1.08f); }, -7, 1.08f, "dflt"},
        {"text", [](SaveStore& s) { s.SetString("K", "0"); }, -7, -7.5f, "0"},
        {"empty text", [](SaveStore& s) { s.SetString("K", ""); }, -7, -7.5f, ""},
        {"int then text",
         [](SaveStore& s) {
             s.SetInt("K", 5);
             s.SetString("K", "0");
         },
         -7, -7.5f, "0"},
        {"text then int",
         [](SaveStore& s) {
             // The same number in both types: if the old text outlived SetInt, GetString would
             // answer "9" instead of the default.
             s.SetString("K", "9");
             s.SetInt("K", 9);
         },
         9, -7.5f, "dflt"},
        {"float then int",
         [](SaveStore& s) {
             s.SetFloat("K", 45.0f);
             s.SetInt("K", 3);
         },
         3, -7.5f, "dflt"},
        {"int then float",
         [](SaveStore& s) {
             // 45 and 45.0f compare equal, so only the type tells the two writes apart; the int
             // read has to fall back to -7.
             s.SetInt("K", 45);
             s.SetFloat("K", 45.0f);
         },
         -7, 45.0f, "dflt"},
        {"deleted",
         [](SaveStore& s) {
             s.SetInt("K", 1);
             s.DeleteKey("K");
         },
         -7, -7.5f, "dflt"},
        {"deleted then float",
         [](SaveStore& s) {
             s.SetInt("K", 1);
             s.DeleteKey("K");
             s.SetFloat("K", 2.0f);
         },
         -7, 2.0f, "dflt"},
        {"delete all",
         [](SaveStore& s) {
             s.SetInt("K", 1);
             s.DeleteAll();
         },
         -7, -7.5f, "dflt"},
        {"number edited then int",
         [](SaveStore& s) {
             // This leaves a number 5 held for the key with its text not yet asked for. SetInt
             // must discard it, or the text read would print "5" beside the int 8.
             s.EditNumber("K", "0")->AddScaled(5, 0);
             s.SetInt("K", 8);
         },
         8, -7.5f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore s;
        c.write(s);
        EXPECT_EQ(s.GetInt("K", -7), c.expectInt);
        EXPECT_EQ(s.GetFloat("K", -7.5f), c.expectFloat);
        EXPECT_EQ(s.GetString("K", "dflt"), c.expectText);
        // Committing changes nothing a reader sees.
        s.Commit();
        EXPECT_EQ(s.GetInt("K", -7), c.expectInt);
        EXPECT_EQ(s.GetString("K", "dflt"), c.expectText);
    }
}

// EditInt hands out a reference to the stored int. A key that is absent, deleted or of another
// type starts from the default 7 and becomes an int, while an existing int keeps its value, so 42
// goes to 43.
TEST(SaveStoreTest, EditIntActsAsAReadWithItsDefaultThenAWrite) {
    struct Case {
        const char* name;
        void (*prepare)(MemoryStore&);
        int32_t expectedBefore;
    };
    const Case cases[] = {
        {"absent", [](MemoryStore&) {}, 7},
        {"an int", [](MemoryStore& s) { s.SetInt("XP0", 42); }, 42},
        {"text, as the level-up reset leaves it", [](MemoryStore& s) { s.SetString("XP0", "0"); }, 7},
        {"a float", [](MemoryStore& s) { s.SetFloat("XP0", 2.5f); }, 7},
        {"deleted", [](MemoryStore& s) { s.SetInt("XP0", 9), s.DeleteKey("XP0"); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        c.prepare(store);
        // Commits whatever the case prepared, so that the commit checked at the end holds the
        // edited key alone.
        store.Commit();
        int32_t& slot = store.EditInt("XP0", 7);
        EXPECT_EQ(slot, c.expectedBefore);
        // The store gets no call for this addition. The key therefore has to count as changed from
        // EditInt on, and both the read below and the commit must take the value from the slot
        // itself.
        slot += 1;
        EXPECT_EQ(store.GetInt("XP0"), c.expectedBefore + 1);
        StoredValue::Type type;
        ASSERT_TRUE(store.TypeOf("XP0", type));
        EXPECT_EQ(type, Type::Int);
        // In the case that stored text "0", this shows the text went away when the key became an
        // int.
        EXPECT_EQ(store.GetString("XP0", "none"), "none");
        store.Commit();
        ASSERT_EQ(store.lastCommit().writes.size(), 1u) << "the edited key is written";
        EXPECT_EQ(store.lastCommit().writes[0].second.i, c.expectedBefore + 1);
    }
}

TEST(SaveStoreTest, ImplicitDefaultsAndCaseSensitiveKeys) {
    MemoryStore s;
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_EQ(s.GetFloat("Level"), 0.0f);
    EXPECT_EQ(s.GetString("Level"), "");
    s.SetInt("Level", 4);
    EXPECT_EQ(s.GetInt("level", 1), 1);
    EXPECT_TRUE(s.HasKey("Level"));
    EXPECT_FALSE(s.HasKey("level"));
    // TypeOf reports presence through its return value and the type through the argument, so the
    // type is compared only after a true result.
    Type t{};
    ASSERT_TRUE(s.TypeOf("Level", t));
    EXPECT_EQ(t, Type::Int);
    EXPECT_FALSE(s.TypeOf("level", t));
}

// ReadNumber parses "005123" to 5123 but leaves the leading zeros in place, in later reads and in
// the commit. Only an edit brings the text into its plain form.
TEST(SaveStoreTest, ReadNumberKeepsTheTextAsStored) {
    MemoryStore s;
    s.SetString("Money", "005123");
    EXPECT_EQ(s.ReadNumber("Money", "0"), BigInt(5123));
    EXPECT_EQ(s.GetString("Money"), "005123");
    s.Commit();
    EXPECT_EQ(s.lastCommit().writes.size(), 1u);
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, "005123");
    // A read alone is not a change.
    const int commits = s.commits();
    EXPECT_EQ(s.ReadNumber("Money", "0"), BigInt(5123));
    s.Commit();
    EXPECT_EQ(s.commits(), commits);
}

TEST(SaveStoreTest, ReadNumberFallsBackToTheDefaultWithoutWriting) {
    struct Case {
        const char* name;
        std::function<void(SaveStore&)> setup;
        const char* def;
        BigInt expect;
    };
    // The default answers for an absent key, another type or text that does not parse: int 5 gives
    // 0, and "12a" gives 3 rather than 12. A default that does not parse counts as 0. Stored "000"
    // is a valid zero, so it wins over the default 9.
    const Case cases[] = {
        {"absent", [](SaveStore&) {}, "17", BigInt(17)},
        {"int", [](SaveStore& s) { s.SetInt("Money", 5); }, "0", BigInt(0)},
        {"not a number", [](SaveStore& s) { s.SetString("Money", "12a"); }, "3", BigInt(3)},
        {"empty", [](SaveStore& s) { s.SetString("Money", ""); }, "0", BigInt(0)},
        {"bad default", [](SaveStore&) {}, "x", BigInt(0)},
        {"signed", [](SaveStore& s) { s.SetString("Money", "-0042"); }, "0", BigInt(-42)},
        {"zeros", [](SaveStore& s) { s.SetString("Money", "000"); }, "9", BigInt(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore s;
        c.setup(s);
        s.Commit();
        const auto before = s.Snapshot();
        EXPECT_EQ(s.ReadNumber("Money", c.def), c.expect);
        s.Commit();
        // One commit if the setup stored something, none if it did not; either way the read and
        // the second Commit add nothing.
        EXPECT_EQ(s.commits(), before.empty() ? 0 : 1);
        const auto after = s.Snapshot();
        ASSERT_EQ(after.size(), before.size());
        if (!after.empty()) {
            EXPECT_EQ(after[0].second.text, before[0].second.text);
        }
    }
}

// An edit works on the number, and text is produced when a reader or a commit asks for it. The
// second argument of AddScaled is a power of 1000: 5123 + 7 * 1000 = 12123, and adding -12124 then
// leaves -1. The key stays text throughout.
TEST(SaveStoreTest, EditNumberPrintsLazilyAndCanonically) {
    MemoryStore s;
    s.SetString("Money", "005123");
    s.Commit();
    BigInt* money = s.EditNumber("Money", "0");
    ASSERT_NE(money, nullptr);
    money->AddScaled(7, 1);  // + 7000
    EXPECT_EQ(s.ReadNumber("Money", "0"), BigInt(12123));
    EXPECT_EQ(s.GetString("Money"), "12123");
    s.EditNumber("Money", "0")->AddScaled(-12124, 0);
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, "-1");
    EXPECT_EQ(s.GetString("Money"), "-1");
    Type t{};
    ASSERT_TRUE(s.TypeOf("Money", t));
    EXPECT_EQ(t, Type::Text);
}

// An int 99 or a float 9.5 is not taken over as a starting balance: the edit begins at the default
// "000", which is 0, and 3 * 1000^2 makes "3000000". The key is text from then on, so the int read
// gives its default.
TEST(SaveStoreTest, EditNumberOfAbsentOrOtherTypeStartsFromTheDefault) {
    const std::function<void(SaveStore&)> setups[] = {
        [](SaveStore&) {},
        [](SaveStore& s) { s.SetInt("Money", 99); },
        [](SaveStore& s) { s.SetFloat("Money", 9.5f); },
        [](SaveStore& s) {
            s.SetString("Money", "1");
            s.DeleteKey("Money");
        },
    };
    for (size_t i = 0; i < std::size(setups); ++i) {
        SCOPED_TRACE(i);
        MemoryStore s;
        setups[i](s);
        BigInt* n = s.EditNumber("Money", "000");
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(*n, BigInt(0));
        n->AddScaled(3, 2);
        EXPECT_EQ(s.GetString("Money"), "3000000");
        EXPECT_EQ(s.GetInt("Money", -1), -1);
    }
}

// Where ReadNumber would answer with the default, EditNumber returns null for stored text that
// does not parse, so callers have to check the pointer. The refused edit leaves the text alone and
// does not mark the key as changed: the count stays at the one commit from the setup.
TEST(SaveStoreTest, EditNumberRefusesTextThatIsNotANumber) {
    MemoryStore s;
    s.SetString("Money", "1e5");
    s.Commit();
    EXPECT_EQ(s.EditNumber("Money", "0"), nullptr);
    EXPECT_EQ(s.GetString("Money"), "1e5");
    s.Commit();
    EXPECT_EQ(s.commits(), 1);
}

// The number 500 is still held when the text is set. A read that went on using it would give 500
// instead of 42, and after "junk" an edit would still succeed instead of returning null.
TEST(SaveStoreTest, SetStringOverAKeptNumberDropsIt) {
    MemoryStore s;
    s.EditNumber("Money", "0")->AddScaled(500, 0);
    s.SetString("Money", "42");
    EXPECT_EQ(s.ReadNumber("Money", "0"), BigInt(42));
    EXPECT_EQ(s.GetString("Money"), "42");
    s.SetString("Money", "junk");
    EXPECT_EQ(s.ReadNumber("Money", "7"), BigInt(7));
    EXPECT_EQ(s.EditNumber("Money", "0"), nullptr);
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, "junk");
}

TEST(SaveStoreTest, ABalanceOfManyDigitsSurvivesManyPayments) {
    MemoryStore s;
    // A one followed by 149 zeros, far beyond any built-in integer type.
    const std::string start = "1" + std::string(149, '0');
    s.SetString("Money", start);
    BigInt expect = *BigInt::Parse(start);
    for (int i = 0; i < 1000; ++i) {
        // The same steps go to a BigInt outside the store, so a difference at the end points to
        // how the store keeps the number between edits, not to the arithmetic. Scales run from
        // 1000^0 to 1000^49, touching low and high digits alike.
        s.EditNumber("Money", "0")->AddScaled(i, i % 50, i % 3 == 0);
        expect.AddScaled(i, i % 50, i % 3 == 0);
    }
    EXPECT_EQ(s.GetString("Money"), expect.ToString());
    s.Commit();
    EXPECT_EQ(FindWrite(s.lastCommit(), "Money")->text, expect.ToString());
}

TEST(SaveStoreTest, EachKeyIsWrittenOncePerCommitWithItsLastValue) {
    MemoryStore s;
    // All hundred rounds fall between two commits, as in one busy frame. Only the end state may go
    // out: 100 additions of 1 print "100", and the last float is 99.
    for (int i = 0; i < 100; ++i) {
        s.SetInt("XP0", i);
        s.EditNumber("Money", "0")->AddScaled(1, 0);
        s.SetFloat("GemTrainTime", static_cast<float>(i));
    }
    // Changes the type after a hundred int writes; the single write for XP0 must carry the text,
    // with no int write beside it.
    s.SetString("XP0", "0");
    s.Commit();
    const ChangeSet& c = s.lastCommit();
    EXPECT_FALSE(c.deleteAll);
    EXPECT_EQ(c.writes.size(), 3u);
    EXPECT_EQ(CountWrites(c, "XP0"), 1u);
    EXPECT_EQ(CountWrites(c, "Money"), 1u);
    EXPECT_EQ(FindWrite(c, "XP0")->type, Type::Text);
    EXPECT_EQ(FindWrite(c, "XP0")->text, "0");
    EXPECT_EQ(FindWrite(c, "Money")->text, "100");
    EXPECT_EQ(FindWrite(c, "GemTrainTime")->f, 99.0f);
    // The next frame starts clean: only what it touches goes out.
    s.SetInt("XP0", 1);
    s.Commit();
    EXPECT_EQ(s.lastCommit().writes.size(), 1u);
}

// The count rises only when something is pending. Commit on an untouched store, a second Commit in
// a row, reads of present and absent keys, and a Flush with nothing waiting all leave it alone.
TEST(SaveStoreTest, CommitsOncePerFrameAndNotAtAllWithoutChanges) {
    MemoryStore s;
    s.Commit();
    EXPECT_EQ(s.commits(), 0);
    s.SetInt("Gems", 1);
    s.Commit();
    s.Commit();
    EXPECT_EQ(s.commits(), 1);
    EXPECT_EQ(s.GetInt("Gems"), 1);
    s.GetInt("Gems");
    s.GetString("Money");
    s.Commit();
    EXPECT_EQ(s.commits(), 1);
    s.Flush();
    EXPECT_EQ(s.commits(), 1);
}

TEST(SaveStoreTest, DeleteKeyIsReportedOnceAndNotAsAWrite) {
    MemoryStore s;
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    s.Commit();
    s.DeleteKey("A");
    s.DeleteKey("A");
    // Deleting a key that was never stored must not put it among the deletes.
    s.DeleteKey("Never");
    s.Commit();
    EXPECT_EQ(s.lastCommit().deletes, std::vector<std::string>{"A"});
    EXPECT_TRUE(s.lastCommit().writes.empty());
    EXPECT_FALSE(s.HasKey("A"));
    // Written, deleted and written again in one frame: one write, no delete.
    s.SetInt("B", 3);
    s.DeleteKey("B");
    s.SetString("B", "x");
    s.Commit();
    EXPECT_TRUE(s.lastCommit().deletes.empty());
    ASSERT_EQ(s.lastCommit().writes.size(), 1u);
    EXPECT_EQ(FindWrite(s.lastCommit(), "B")->text, "x");
}

TEST(SaveStoreTest, DeleteAllThenWritesGoOutTogether) {
    MemoryStore s;
    s.SetInt("Level", 9);
    s.SetString("Money", "123");
    s.Commit();
    s.SetInt("Gems", 5);  // lost with everything else
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("Level"));
    EXPECT_EQ(s.GetString("Money", "0"), "0");
    // Checks the number side as well as the text: the "123" from before the delete must not be
    // parsed or remembered.
    EXPECT_EQ(s.ReadNumber("Money", "0"), BigInt(0));
    s.SetInt("World-0,Opened", 1);
    s.EditNumber("Money", "000")->AddScaled(2, 0);
    s.Commit();
    const ChangeSet& c = s.lastCommit();
    // The flag and the writes travel in one change set. The writes were made after the delete-all,
    // so whoever applies the set has to clear first and write second, or the new values would be
    // lost.
    EXPECT_TRUE(c.deleteAll);
    EXPECT_EQ(c.writes.size(), 2u);
    EXPECT_EQ(FindWrite(c, "World-0,Opened")->i, 1);
    EXPECT_EQ(FindWrite(c, "Money")->text, "2");
    EXPECT_EQ(FindWrite(c, "Gems"), nullptr);
    s.Commit();
    EXPECT_EQ(s.commits(), 2);
    // A delete-all with nothing after it still goes out.
    s.DeleteAll();
    s.Commit();
    EXPECT_EQ(s.commits(), 3);
    EXPECT_TRUE(s.lastCommit().deleteAll);
    EXPECT_TRUE(s.Snapshot().empty());
}

// No commit comes before the snapshot, so it has to show pending values. Keys go in as b, a, c, d
// and come out sorted, the deleted one is left out, and the edited number appears as its text, 1 *
// 1000^3.
TEST(SaveStoreTest, SnapshotListsLiveKeysInOrderWithPrintedNumbers) {
    MemoryStore s;
    s.SetInt("b", 1);
    s.SetFloat("a", 2.5f);
    s.SetString("c", "hi");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
    s.EditNumber("d", "0")->AddScaled(1, 3);
    const auto snap = s.Snapshot();
    ASSERT_EQ(snap.size(), 4u);
    EXPECT_EQ(snap[0].first, "a");
    EXPECT_EQ(snap[0].second.f, 2.5f);
    EXPECT_EQ(snap[1].second.i, 1);
    EXPECT_EQ(snap[2].second.text, "hi");
    EXPECT_EQ(snap[3].first, "d");
    EXPECT_EQ(snap[3].second.text, "1000000000");
}

TEST(SaveStoreTest, ActiveStoreIsTheOneSet) {
    // The active store is shared by the whole process, so the earlier one is put back at the end.
    // HasActive is asked first because Active() would otherwise give the fallback store, and
    // restoring that would make it count as a set one.
    SaveStore* previous = HasActive() ? &Active() : nullptr;
    SetActive(nullptr);
    EXPECT_FALSE(HasActive());
    // Without one, a memory store answers instead of a crash.
    Active().SetInt("FallbackProbe", 1);
    EXPECT_EQ(Active().GetInt("FallbackProbe"), 1);
    MemoryStore mine;
    SetActive(&mine);
    EXPECT_TRUE(HasActive());
    EXPECT_EQ(&Active(), &mine);
    // The probe went into the fallback store, so finding 0 here shows that the two stores share no
    // values.
    EXPECT_EQ(Active().GetInt("FallbackProbe"), 0);
    // Must run before `mine` goes out of scope, or the active pointer would refer to a destroyed
    // store. The checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
    SetActive(previous);
}

// Reads remember what they found by where the key text lies. One buffer holding one key after
// another, keys found absent and then stored, and keys deleted and committed must all read as a
// store without memory would read them.
TEST(SaveStoreTest, RememberedLookUpsNeverAnswerForAnotherKeyOrAnOldState) {
    MemoryStore store;
    store.SetInt("World-0,Trail-0,TrainsCount", 3);
    store.SetInt("World-0,Trail-1,TrainsCount", 4);
    store.SetInt("Gems", 7);
    char buffer[48] = {};
    // Because each key is copied into the same buffer, a look-up remembered by address alone would
    // answer for the previous key. The bytes have to be compared too: "Gems" and "Gemz" even have
    // the same length.
    auto read = [&](const char* key) {
        std::snprintf(buffer, sizeof buffer, "%s", key);  // the same address, other bytes
        return store.GetInt(std::string_view(buffer, std::strlen(buffer)), -1);
    };
    // Later rounds meet whatever the first one remembered, both for found keys and for absent
    // ones.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(read("World-0,Trail-0,TrainsCount"), 3);
        EXPECT_EQ(read("World-0,Trail-1,TrainsCount"), 4);
        EXPECT_EQ(read("Gems"), 7);
        EXPECT_EQ(read("Gemz"), -1);
        EXPECT_EQ(read("World-0,Trail-2,TrainsCount"), -1);
    }
    // Found absent, then stored: the next read finds it.
    const std::string later = "World-0,Trail-2,TrainsCount";
    EXPECT_EQ(store.GetInt(later, -1), -1);
    // Read twice, so that the absence itself may be remembered before the key is stored.
    EXPECT_EQ(store.GetInt(later, -1), -1);
    store.SetInt("World-0,Trail-2,TrainsCount", 5);  // through another text of the same bytes
    EXPECT_EQ(store.GetInt(later, -1), 5);
    // Deleted, and gone from the table at the commit: absent, and a new value is found again.
    const std::string gems = "Gems";
    EXPECT_EQ(store.GetInt(gems, -1), 7);
    store.DeleteKey("Gems");
    EXPECT_EQ(store.GetInt(gems, -1), -1);
    store.Commit();
    // Asked again after the commit because the entry is now gone from the table, and a remembered
    // position must not lead to it.
    EXPECT_EQ(store.GetInt(gems, -1), -1);
    store.SetInt("Gems", 9);
    EXPECT_EQ(store.GetInt(gems, -1), 9);
    // Everything deleted at once.
    store.DeleteAll();
    EXPECT_EQ(store.GetInt(gems, -1), -1);
    EXPECT_EQ(store.GetInt(later, -1), -1);
    // Stores through the very text whose absence was just read, then reads through a different
    // one, the reverse of the earlier step.
    store.SetInt(later, 6);
    EXPECT_EQ(store.GetInt("World-0,Trail-2,TrainsCount", -1), 6);
    // A key longer than what is remembered is looked up in the table every time.
    const std::string longKey(64, 'k');
    EXPECT_EQ(store.GetInt(longKey, -1), -1);
    store.SetInt(longKey, 8);
    EXPECT_EQ(store.GetInt(longKey, -1), 8);
}

}  // namespace
}  // namespace quill::store
