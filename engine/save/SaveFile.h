#pragma once
// The save-file layer: named entries of text or 32-bit floats, kept in the
// preference store under the entry's key, optionally encrypted.
//
// The stored form, byte by byte, the limits a read accepts and how keys are
// derived and cached are in docs/save-format.md ("Entries of the save-file
// layer"); change that page with the format. The password comes from the
// caller's settings and is never logged.
#include <string>
#include <string_view>

#include "engine/save/SaveFileError.h"
#include "engine/save/SaveSettings.h"

namespace engine {

class SaveFile {
public:
    // Throw SaveFileError when the key cannot be derived; a failed write
    // to the preference store is logged and reported by the result.
    static bool Save(const std::string& key, const std::string& value, const SaveSettings& settings);
    static bool Save(const std::string& key, float value, const SaveSettings& settings);

    // Throw SaveFileError when the entry is missing or cannot be read (a
    // value of another type than a string is NotASaveEntry, never Missing).
    static std::string Load(const std::string& key, const SaveSettings& settings);
    static float LoadFloat(const std::string& key, const SaveSettings& settings);

    static bool Exists(const std::string& key, const SaveSettings& settings);

    // Copies the stored entry, as it is (of whatever type another program
    // stored), to "<key>.unreadable-<16 hex digits of its BLAKE2b hash>", so
    // that an entry that cannot be read is kept when the key is written anew.
    // A value that is not a string is hashed as a NUL byte, its type ("an
    // integer", "a real number", "a null"), a space and its decimal text.
    // The same entry always gets the same backup key, so copying it again
    // adds nothing. Returns the backup key, or empty text when there was
    // nothing to copy or the copy failed.
    static std::string KeepCopy(const std::string& key, const SaveSettings& settings);

    // The backup key for raw, the unreadable form of what is kept under key:
    // "<key>.unreadable-<16 hex digits of raw's BLAKE2b hash>". Everything
    // that keeps a copy of text it could not read names it this way.
    static std::string BackupKey(const std::string& key, std::string_view raw);

    // How many keys this process has derived, and forgetting them (tests,
    // benchmarks).
    static int KeyDerivations();
    static void ForgetKeys();
};

}  // namespace engine
