/*
 * Checks that SaveFile stores text and floats in Prefs and reads them back, plain or encrypted,
 * and pins the encrypted format byte by byte. An encrypted entry is base64 over a 55 byte header,
 * the ciphertext and a 16 byte tag. Decode, Encode and U32 let the tests take entries apart and
 * forge them without going through SaveFile. Derived keys are kept between calls, so tests that
 * count derivations call ForgetKeys first and compare KeyDerivations with an earlier reading, not
 * with zero.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/save/SaveFile.h"
#include "engine/testing/Harness.h"

using namespace engine;
using Reason = SaveFileError::Reason;
using Bytes = std::vector<unsigned char>;

namespace {

const char* kPassword = "correct horse";

SaveSettings Encrypted(std::string password = kPassword) {
    SaveSettings s;
    s.tag = "testTag";
    s.encrypt = true;
    s.password = std::move(password);
    return s;
}

// Decoded data is shorter than its base64 text, so a buffer of the text's size is enough and is
// cut to the real length afterwards. With no ignore set and no end pointer, libsodium rejects any
// stray character or trailing text.
Bytes Decode(const std::string& text) {
    Bytes b(text.size());
    size_t len = 0;
    EXPECT_EQ(sodium_base642bin(b.data(), b.size(), text.data(), text.size(), nullptr, &len, nullptr,
                                sodium_base64_VARIANT_ORIGINAL),
              0);
    b.resize(len);
    return b;
}

std::string Encode(const Bytes& b) {
    // The macro's length includes the terminating NUL, which the resize below drops again: 90
    // bytes need 121 characters here and end up as 120.
    std::string out(sodium_base64_ENCODED_LEN(b.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), b.data(), b.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Reads four little-endian bytes, so 8, 0, 0, 0 gives 8; at + 3 must be inside b. The top byte is
// cast first because shifting it as an int could run into the sign bit.
uint32_t U32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class SaveFileTest : public ::testing::Test {
protected:
    // sodium_init returns 1 when the library is already initialised, as it is from the second test
    // in a process on, so just a negative result is a failure.
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
    engine::testing::Harness h;
};

TEST_F(SaveFileTest, TextAndFloatsRoundTripPlainAndEncrypted) {
    SaveSettings plain;
    for (const SaveSettings& s : {plain, Encrypted()}) {
        SCOPED_TRACE(s.encrypt ? "encrypted" : "plain");
        EXPECT_FALSE(SaveFile::Exists("text", s));
        // The text holds %=% and %;%, a line break and a two-byte UTF-8 letter, so it fails to
        // come back whole if storing it splits or re-encodes anything.
        ASSERT_TRUE(SaveFile::Save("text", std::string("a%=%b%;%\n\xc3\xa7"), s));
        ASSERT_TRUE(SaveFile::Save("empty", std::string(), s));
        ASSERT_TRUE(SaveFile::Save("float", 1234.5678f, s));
        Prefs::Close();
        EXPECT_TRUE(SaveFile::Exists("text", s));
        EXPECT_EQ(SaveFile::Load("text", s), "a%=%b%;%\n\xc3\xa7");
        EXPECT_EQ(SaveFile::Load("empty", s), "");
        EXPECT_EQ(SaveFile::LoadFloat("float", s), 1234.5678f);
        // Both rounds use the same entry names, and the next one starts by expecting that "text"
        // does not exist.
        Prefs::DeleteAll();
    }
}

TEST_F(SaveFileTest, TheStoredFormFollowsTheDocumentedLayout) {
    const std::string value = "unlockWorld%=%-1%;%";
    ASSERT_TRUE(SaveFile::Save("entry", value, Encrypted()));
    std::string stored = Prefs::GetString("entry");
    EXPECT_EQ(stored.find("unlockWorld"), std::string::npos) << "nothing in the clear";
    Bytes b = Decode(stored);
    // Header 0 to 54, then the 19 bytes of the value, then the tag: 90 in all. Within the header
    // the salt takes bytes 15 to 30 and the nonce 31 to 54.
    ASSERT_EQ(b.size(), 55 + value.size() + 16);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "QDSF");
    EXPECT_EQ(b[4], 1);         // version
    EXPECT_EQ(b[5], 1);         // text
    EXPECT_EQ(b[6], 2);         // Argon2id 1.3
    EXPECT_EQ(U32(b, 7), 1u);   // the least opslimit
    EXPECT_EQ(U32(b, 11), 8u);  // and memlimit: 8 KiB

    // Another program that knows the layout and the password reads it.
    unsigned char key[32];
    // The memory limit is stored in KiB while libsodium takes bytes, hence the factor of 1024.
    ASSERT_EQ(crypto_pwhash(key, sizeof key, kPassword, std::strlen(kPassword), &b[15], U32(b, 7),
                            static_cast<size_t>(U32(b, 11)) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    Bytes plain(b.size() - 55 - 16);
    unsigned long long plen = 0;
    // The whole header goes in as additional data, so changing any byte of it makes decryption
    // fail even though it is stored in the clear. The input from byte 55 on includes the tag.
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plen, nullptr, &b[55], b.size() - 55, b.data(),
                                                         55, &b[31], key),
              0);
    EXPECT_EQ(std::string(plain.begin(), plain.end()), value);

    // A float is four little-endian bytes.
    ASSERT_TRUE(SaveFile::Save("f", 1.0f, Encrypted()));
    Bytes f = Decode(Prefs::GetString("f"));
    ASSERT_EQ(f.size(), 55 + 4 + 16u);
    EXPECT_EQ(f[5], 2);
}

TEST_F(SaveFileTest, EveryWriteHasAFreshNonceAndKeepsTheSaltSoTheKeyIsDerivedOnce) {
    // Without this a key kept from an earlier test with the same password could be reused, and the
    // count below would come out as 0 instead of 1.
    SaveFile::ForgetKeys();
    int before = SaveFile::KeyDerivations();
    ASSERT_TRUE(SaveFile::Save("a", std::string("same"), Encrypted()));
    ASSERT_TRUE(SaveFile::Save("b", std::string("same"), Encrypted()));
    ASSERT_TRUE(SaveFile::Save("t", 3.f, Encrypted()));
    Bytes a = Decode(Prefs::GetString("a")), b = Decode(Prefs::GetString("b"));
    EXPECT_TRUE(std::equal(&a[15], &a[31], &b[15])) << "same salt";
    EXPECT_FALSE(std::equal(&a[31], &a[55], &b[31])) << "fresh nonce";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SaveFile::Load("a", Encrypted()), "same");
    EXPECT_EQ(SaveFile::KeyDerivations() - before, 1);

    // A new process (keys forgotten) reads the entry, and then writes with its salt.
    SaveFile::ForgetKeys();
    EXPECT_EQ(SaveFile::Load("a", Encrypted()), "same");
    // Loading "a" has brought back the key for its salt, and this write uses that key instead of
    // drawing a new salt. That is why the total stays at 2.
    ASSERT_TRUE(SaveFile::Save("c", std::string("x"), Encrypted()));
    Bytes c = Decode(Prefs::GetString("c"));
    EXPECT_TRUE(std::equal(&a[15], &a[31], &c[15]));
    EXPECT_EQ(SaveFile::KeyDerivations() - before, 2);
}

// An entry written with other key-derivation limits (an older build, another
// tool) is read with its own key; the next write takes a fresh salt at the
// current limits, derived once, and every later write reuses that key.
TEST_F(SaveFileTest, AnEntryWithOtherLimitsIsRewrittenAtTheCurrentOnesWithOneMoreDerivation) {
    Bytes b(55);
    std::memcpy(b.data(), "QDSF", 4);
    b[4] = 1, b[5] = 1, b[6] = 2;
    // What builds before wrote: libsodium's interactive limits.
    const uint32_t ops = crypto_pwhash_OPSLIMIT_INTERACTIVE, memKiB = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
    for (int i = 0; i < 4; ++i) b[7 + i] = static_cast<unsigned char>(ops >> (8 * i));
    for (int i = 0; i < 4; ++i) b[11 + i] = static_cast<unsigned char>(memKiB >> (8 * i));
    randombytes_buf(&b[15], 40);  // salt and nonce
    unsigned char key[32];
    ASSERT_EQ(crypto_pwhash(key, sizeof key, kPassword, std::strlen(kPassword), &b[15], ops,
                            static_cast<size_t>(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13),
              0);
    const std::string value = "old";
    // The header has to be complete before encrypting, because it is authenticated along with the
    // value. The resize makes room for ciphertext and tag and must come before the pointers into b
    // are taken.
    b.resize(55 + value.size() + 16);
    unsigned long long clen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(&b[55], &clen, reinterpret_cast<const unsigned char*>(value.data()),
                                               value.size(), b.data(), 55, nullptr, &b[31], key);
    Prefs::SetString("entry", Encode(b));

    SaveFile::ForgetKeys();
    int before = SaveFile::KeyDerivations();
    EXPECT_EQ(SaveFile::Load("entry", Encrypted()), "old");
    EXPECT_EQ(SaveFile::KeyDerivations() - before, 1);
    // The key kept from the load belongs to the old limits, so this write cannot use it, although
    // the password is the same.
    ASSERT_TRUE(SaveFile::Save("entry", std::string("new"), Encrypted()));
    EXPECT_EQ(SaveFile::KeyDerivations() - before, 2) << "other limits: a fresh salt and one more key";
    Bytes rewritten = Decode(Prefs::GetString("entry"));
    EXPECT_EQ(U32(rewritten, 7), 1u);
    EXPECT_EQ(U32(rewritten, 11), 8u);
    EXPECT_FALSE(std::equal(&b[15], &b[31], &rewritten[15]));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveFile::Save("entry", std::string("again"), Encrypted()));
    EXPECT_EQ(SaveFile::Load("entry", Encrypted()), "again");
    EXPECT_EQ(SaveFile::KeyDerivations() - before, 2) << "no further key";
}

TEST_F(SaveFileTest, ChangedForeignOrWronglyLockedEntriesAreDetected) {
    const SaveSettings s = Encrypted();
    ASSERT_TRUE(SaveFile::Save("entry", std::string("progress text"), s));
    const Bytes good = Decode(Prefs::GetString("entry"));
    // Wraps one change as a function that applies it to a fresh copy of the good entry, so the
    // cases do not add up.
    auto edit = [&](std::function<void(Bytes&)> change) {
        return [=] {
            Bytes b = good;
            change(b);
            return Encode(b);
        };
    };
    // The header checks come before the costly derivation, so derives is false for them. Cut to 60
    // bytes, the entry is shorter than the 55 + 16 = 71 an empty value needs. Setting byte 14 to
    // 0x10 asks for over 256 GiB. Setting byte 12 to 0x80 gives 32768 + 8 KiB, which is allowed
    // but derives another key, so the tag no longer matches. The last four cases change one bit
    // each in salt, nonce, ciphertext and tag.
    struct Case {
        const char* what;
        std::function<std::string()> stored;
        Reason reason;
        bool derives;  // whether reading may need a key
    } cases[] = {
        {"not base64", [] { return std::string("plain text, not ours"); }, Reason::NotASaveEntry, false},
        {"empty", [] { return std::string(); }, Reason::NotASaveEntry, false},
        {"magic", edit([](Bytes& b) { b[0] ^= 1; }), Reason::NotASaveEntry, false},
        {"version", edit([](Bytes& b) { b[4] = 2; }), Reason::UnsupportedVersion, false},
        {"cut short", edit([](Bytes& b) { b.resize(60); }), Reason::NotASaveEntry, false},
        {"unknown derivation", edit([](Bytes& b) { b[6] = 1; }), Reason::BadParameters, false},
        {"opslimit beyond the cap", edit([](Bytes& b) { b[7] = 200; }), Reason::BadParameters, false},
        {"memlimit beyond the cap", edit([](Bytes& b) { b[14] = 0x10; }), Reason::BadParameters, false},
        {"memlimit below the floor", edit([](Bytes& b) { std::memset(&b[11], 0, 4); }), Reason::BadParameters, false},
        {"type", edit([](Bytes& b) { b[5] = 2; }), Reason::WrongType, false},
        {"memlimit within the caps", edit([](Bytes& b) { b[12] = 0x80, b[13] = 0; }) /* 32 MiB */, Reason::NotAuthentic,
         true},
        {"salt", edit([](Bytes& b) { b[20] ^= 1; }), Reason::NotAuthentic, true},
        {"nonce", edit([](Bytes& b) { b[40] ^= 1; }), Reason::NotAuthentic, true},
        {"ciphertext", edit([](Bytes& b) { b[58] ^= 1; }), Reason::NotAuthentic, true},
        {"tag", edit([](Bytes& b) { b.back() ^= 1; }), Reason::NotAuthentic, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetString("entry", c.stored());
        // With a key still at hand, a read that goes too far would not show in the counter.
        SaveFile::ForgetKeys();
        int before = SaveFile::KeyDerivations();
        try {
            SaveFile::Load("entry", s);
            ADD_FAILURE() << "read a changed entry";
        } catch (const SaveFileError& e) {
            EXPECT_EQ(e.reason(), c.reason) << e.what();
            EXPECT_NE(std::string(e.what()).find("'entry'"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos);
        }
        if (!c.derives) {
            EXPECT_EQ(SaveFile::KeyDerivations(), before) << "refused before any key derivation";
        }
    }

    // The untouched bytes still read, so the refusals above came from the edits and not from the
    // decoding and encoding in between.
    Prefs::SetString("entry", Encode(good));
    EXPECT_EQ(SaveFile::Load("entry", s), "progress text");
    try {
        SaveFile::Load("entry", Encrypted("wrong password"));
        ADD_FAILURE() << "read with the wrong password";
    } catch (const SaveFileError& e) {
        // A wrong password and a changed entry give the same reason, since both show up as a tag
        // that does not match.
        EXPECT_EQ(e.reason(), Reason::NotAuthentic);
        EXPECT_EQ(std::string(e.what()).find("wrong password'"), std::string::npos);
    }
}

TEST_F(SaveFileTest, MissingEntriesAndTheWrongTypeAreErrors) {
    const SaveSettings s = Encrypted();
    // The inner handler checks the reason and throws again, because EXPECT_THROW tests the type
    // alone and needs the exception to reach it.
    EXPECT_THROW(
        try { SaveFile::Load("none", s); } catch (const SaveFileError& e) {
            EXPECT_EQ(e.reason(), Reason::Missing);
            throw;
        },
        SaveFileError);
    ASSERT_TRUE(SaveFile::Save("f", 2.f, s));
    EXPECT_THROW(SaveFile::Load("f", s), SaveFileError);
    ASSERT_TRUE(SaveFile::Save("t", std::string("text"), s));
    EXPECT_THROW(SaveFile::LoadFloat("t", s), SaveFileError);
    // Default settings do not decrypt, so the stored base64 is taken as it stands; it begins with
    // a letter and cannot be parsed as a float.
    EXPECT_THROW(SaveFile::LoadFloat("t", SaveSettings{}), SaveFileError) << "plain text that is no number";
}

TEST_F(SaveFileTest, KeepCopyKeepsTheStoredEntryUnderAKeyOfItsOwn) {
    EXPECT_EQ(SaveFile::KeepCopy("quadrelle", Encrypted()), "") << "nothing to copy";
    Prefs::SetString("quadrelle", "unreadable bytes");
    std::string kept = SaveFile::KeepCopy("quadrelle", Encrypted());
    // rfind with position 0 tests for a prefix. The 16 characters after it differ between the two
    // contents used here and repeat for the same content, so a repeated call adds no second copy.
    ASSERT_EQ(kept.rfind("quadrelle.unreadable-", 0), 0u) << kept;
    EXPECT_EQ(kept.size(), std::string("quadrelle.unreadable-").size() + 16);
    EXPECT_EQ(Prefs::GetString(kept), "unreadable bytes");
    EXPECT_EQ(Prefs::GetString("quadrelle"), "unreadable bytes") << "the entry stays until it is written anew";
    EXPECT_EQ(SaveFile::KeepCopy("quadrelle", Encrypted()), kept) << "the same entry, the same copy";

    Prefs::SetString("quadrelle", "other bytes");
    std::string second = SaveFile::KeepCopy("quadrelle", Encrypted());
    EXPECT_NE(second, kept) << "another entry does not replace the first copy";
    EXPECT_EQ(Prefs::GetString(second), "other bytes");
    EXPECT_EQ(Prefs::GetString(kept), "unreadable bytes");
}

}  // namespace
