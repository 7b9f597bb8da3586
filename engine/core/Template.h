#pragma once
// Scene-object templates: named builder functions that make a fresh copy of
// an object tree. Instantiating one runs OnCreate of the whole copy once it
// exists, OnStart in a later frame.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;

// What kind of transform the root of a copy has.
enum class TemplateRoot { Plain, UI };

class Template {
public:
    Template(std::string path, TemplateBuilder builder, TemplateRoot root = TemplateRoot::Plain)
        : path_(std::move(path)), builder_(std::move(builder)), root_(root) {}
    const std::string& Path() const { return path_; }
    TemplateRoot Root() const { return root_; }
    // The object name of an instance: the last part of the path.
    std::string RootName() const;

private:
    friend GameObject* Instantiate(const Template& t, Transform* parent);
    std::string path_;
    TemplateBuilder builder_;
    TemplateRoot root_;
};

class Templates {
public:
    // Registering a path again replaces the builder (the old Template object stays valid).
    static void Register(const std::string& path, TemplateBuilder builder, TemplateRoot root = TemplateRoot::Plain);
    // The template at path, or null.
    static const Template* Find(const std::string& path);
    static std::vector<std::string> Paths();
};

// Makes a copy at the root of the active scene, or under parent keeping the
// template's local layout. A null template throws MissingReference. Null
// when the copy's own hooks destroyed it as it woke.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);

}  // namespace engine
