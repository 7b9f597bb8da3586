#pragma once
// Loading by path without extension from the resources folder, and
// templates from the template registry. The same path gives the same loaded
// object for the whole run; a missing resource is empty, never an error.
// Paths are relative: an absolute path, "..", a backslash or a drive is
// refused (and logged).
//
// A resource type T plugs in with
//   static std::vector<std::string> Extensions();            // e.g. {".png"}
//   static std::shared_ptr<T> LoadFromFile(const std::filesystem::path& file,
//                                          const std::string& resourcePath);
// LoadFromFile may return null (logged by the type) or throw; a throw is
// logged and the resource reads as missing.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Template;

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    static std::vector<std::string> Extensions() { return {".txt", ".xml", ".json", ".csv"}; }
    static std::shared_ptr<TextAsset> LoadFromFile(const std::filesystem::path& file, const std::string& path);

private:
    std::string name_;
    std::string text_;
};

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The resources folder a game run uses when none is given: "resources"
    // beside the executable, then ../share/quadrelle/resources, then the
    // source tree's folder.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

    static bool IsSafePath(std::string_view path);

    static std::shared_ptr<const TextAsset> LoadText(std::string_view path);
    static std::vector<std::shared_ptr<const TextAsset>> LoadAllText(std::string_view folder);
    static const Template* LoadTemplate(std::string_view path);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, T::Extensions(), &Thunk<T>));
    }
    // Every resource of type T directly in folder, in file-name order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFolder(folder, T::Extensions()))
            if (auto r = Load<T>(p)) out.push_back(std::move(r));
        return out;
    }

    // The file a path names (first existing extension), or none.
    static std::optional<std::filesystem::path> Resolve(std::string_view path, const std::vector<std::string>& exts);
    // Resource paths (folder/stem) of the files in folder with those endings, sorted by file name.
    static std::vector<std::string> ListFolder(std::string_view folder, const std::vector<std::string>& exts);
    // Forgets every loaded resource (tests use it between worlds).
    static void ClearCache();

private:
    using Loader = std::shared_ptr<void> (*)(const std::filesystem::path&, const std::string&);
    template <class T>
    static std::shared_ptr<void> Thunk(const std::filesystem::path& f, const std::string& p) {
        return T::LoadFromFile(f, p);
    }
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path,
                                            const std::vector<std::string>& exts, Loader loader);
};

}  // namespace engine
