#pragma once
// The screens' entries of the catalogue (the group "Screens" of
// resources/LevelConfiguration), by the ID or name that every screen leading
// to one uses. An entry renamed or given a new ID in the catalogue changes
// here only.
struct CatalogueEntries {
    static constexpr const char* kMenuID = "6867fb6f-74fc-4221-9d04-fe32682be65c";
    static constexpr const char* kMenuName = "Menu";
    static constexpr const char* kLevelSelectID = "faf0cd70-c382-472e-a7de-cfef16e33048";
    static constexpr const char* kLevelSelectName = "Level Select";
    // Opened after the last level of the catalogue.
    static constexpr const char* kEndID = "5d79e546-1fd9-456a-a532-2ddeab030980";
    static constexpr const char* kEditorID = "3cf62ede-3753-4332-bbdf-73e5e0c137ca";
};
