/*
 * Builds a level map from a catalogue and a description, and lists where two maps differ.
 * BuildLevelMap checks the catalogue first, then lets a temporary FreeLayout create the buttons
 * and keeps their order, names and levels while computing positions of its own. Each world gets a
 * region stacked on the one below, a smoothed path through it and buttons at equal distances along
 * that path. The paths joined end to end form the road, which is walked once more for the dots, so
 * these come after the buttons and the bonus are placed. The layout object is destroyed on success
 * and on failure.
 */
#include "game/select/LevelMapAuthoring.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "game/levelmanager/Group.h"
#include "game/levelmanager/Level.h"
#include "game/levelmanager/LevelConfig.h"
#include "game/levelmanager/LevelConfigExtension.h"
#include "game/levelmanager/ui/FreeLayout.h"
#include "game/levelmanager/ui/LevelButton.h"
#include "game/levelmanager/ui/ScrollRectExtender.h"
#include "game/select/LevelMapJson.h"

using engine::Vector2;
using Tarn::LevelManager::LevelConfig;
using Tarn::LevelManager::UI::Layout::LookLevelType;

namespace {

constexpr const char* kLookNames[] = {"FIRST", "lAST_COMPLETE", "LAST_UNLOCK", "LAST_PLAYED", "LAST"};
constexpr int kSamplesPerSegment = 32;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 shape the direction at the ends. On one axis
// with 0, 0, 10, 20, t = 0.5 gives 0.5 * (5 + 5 - 1.25) = 4.375.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

// A smooth line through the points, as a dense polyline.
std::vector<Vector2> Smooth(const std::vector<Vector2>& pts) {
    if (pts.size() < 2) return pts;
    std::vector<Vector2> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The ends have no outer neighbour, so the end point is used twice: with three points the
        // first segment takes 0, 0, 1, 2 and the second 0, 1, 2, 2.
        Vector2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int s = 0; s < kSamplesPerSegment; ++s)
            out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSamplesPerSegment));
    }
    // Each segment stops at t = 31/32, because its end is the next one's start, so the last point
    // is added separately. Three points give 2 * 32 + 1 = 65.
    out.push_back(pts.back());
    return out;
}

float Length(const std::vector<Vector2>& line) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i - 1], line[i]);
    return total;
}

// Points at growing distances along a polyline, each found from where the
// last one was: a walk along the whole line costs its length once.
class LineWalk {
public:
    // Keeps a reference, so the line must outlive the walk; At needs it to hold at least one
    // point.
    explicit LineWalk(const std::vector<Vector2>& line) : line_(line) {}

    // The point at distance s from the start; s never less than the last one's.
    Vector2 At(float s) {
        // The segment that holds s is kept for the next call. For points at x = 0, 10, 30, At(15)
        // passes the first segment, sets before_ to 10 and goes 5/20 along the second, to x = 15.
        // Testing seg > 0 keeps repeated points from dividing by zero.
        for (; next_ < line_.size(); ++next_) {
            float seg = Vector2::Distance(line_[next_ - 1], line_[next_]);
            if (s - before_ <= seg && seg > 0)
                return line_[next_ - 1] + (line_[next_] - line_[next_ - 1]) * ((s - before_) / seg);
            before_ += seg;
        }
        return line_.back();
    }

private:
    const std::vector<Vector2>& line_;
    size_t next_ = 1;     // the segment ends at this point
    float before_ = 0.f;  // the line's length before that segment
};

// The places that dots keep clear of, in square cells as wide as the
// distance kept, so a dot looks at the nine cells around it only.
class ClearPlaces {
public:
    explicit ClearPlaces(float distance) : distance_(std::max(distance, 1.f)) {}
    void Add(Vector2 p) { cells_[Key(Cell(p.x), Cell(p.y))].push_back(p); }
    // Two points less than one cell width apart lie in the same or adjoining cells, so looking at
    // the neighbours is enough. A place exactly at the distance counts as clear.
    bool Near(Vector2 p) const {
        const long long cx = Cell(p.x), cy = Cell(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it == cells_.end()) continue;
                for (Vector2 q : it->second)
                    if (Vector2::Distance(p, q) < distance_) return true;
            }
        return false;
    }

private:
    // A plain cast would put -10 and 10 both in cell 0; with floor, at distance 66, they belong to
    // cells -1 and 0.
    long long Cell(float v) const { return static_cast<long long>(std::floor(v / distance_)); }
    static std::pair<long long, long long> Key(long long x, long long y) { return {x, y}; }
    float distance_;
    std::map<std::pair<long long, long long>, std::vector<Vector2>> cells_;
};

Vector2 Rounded(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

// True when at least one level has a type in the mask: mask 2 has bit 1 set and so picks type 1.
// Types of 32 and more, which would overflow the shift, do not count.
bool Selected(const Tarn::LevelManager::Groups::Group& g, int typeMask) {
    for (const auto& l : g.Levels()) {
        auto t = static_cast<unsigned>(l->Type());
        if (t < 32 && (static_cast<unsigned>(typeMask) & (1u << t))) return true;
    }
    return false;
}

// The layout object of the authoring step: a scroll view with its content,
// the extender and the audio source a FreeLayout needs.
Tarn::LevelManager::UI::Layout::FreeLayout* MakeLayoutObject() {
    // FreeLayout goes on last, when the parts it needs are there. The caller has to destroy the
    // object.
    auto* obj = engine::GameObject::CreateUI("LevelMapAuthoring");
    obj->AddComponent<engine::AudioSource>();
    auto* scroll = obj->AddComponent<engine::ScrollRect>();
    scroll->content = engine::GameObject::CreateUI("Content", &obj->transform())->rectTransform();
    obj->AddComponent<Tarn::LevelManager::UI::Extender::ScrollRectExtender>();
    return obj->AddComponent<Tarn::LevelManager::UI::Layout::FreeLayout>();
}

}  // namespace

LevelMapDescription LevelMapDescription::FromJson(const std::string& text, const std::string& source) {
    LevelMapJson r(source);
    auto j = r.Parse(text);
    r.CheckKeys(j, "",
                {"buttonTemplate", "renderer", "lookType", "levelType", "width", "rise", "margin", "topMargin", "edge",
                 "dotSpacing", "worldName", "paths", "bonus"});
    LevelMapDescription d;
    d.buttonTemplate = r.String(j, "", "buttonTemplate");
    d.renderer = r.String(j, "", "renderer");
    std::string look = r.String(j, "", "lookType");
    auto it = std::find_if(std::begin(kLookNames), std::end(kLookNames), [&](const char* n) { return look == n; });
    if (it == std::end(kLookNames))
        r.Fail("lookType", "expected FIRST, lAST_COMPLETE, LAST_UNLOCK, LAST_PLAYED or LAST");
    d.lookType = static_cast<LookLevelType>(it - std::begin(kLookNames));
    d.levelType = r.Int(j, "", "levelType", d.levelType);
    d.width = r.Int(j, "", "width", d.width);
    d.rise = r.Int(j, "", "rise", d.rise);
    d.margin = r.Int(j, "", "margin", d.margin);
    // The default is the margin just read, not the built-in 180: a margin of 200 alone gives 200
    // above as well. So margin has to be read first.
    d.topMargin = r.Int(j, "", "topMargin", d.margin);
    d.edge = r.Int(j, "", "edge", d.edge);
    d.dotSpacing = r.Int(j, "", "dotSpacing", d.dotSpacing);
    if (d.width <= 2 * d.edge) r.Fail("edge", "leaves no room between the map's sides");
    if (d.rise <= 0 || d.dotSpacing <= 0) r.Fail("rise", "rise and dotSpacing must be above 0");
    if (d.margin < 0 || d.topMargin < 0) r.Fail("margin", "margins must not be below 0");
    // String demands the key, so this test is what makes it optional.
    if (j.contains("worldName")) d.worldName = r.String(j, "", "worldName");
    const auto& paths = r.Array(j, "", "paths");
    if (paths.empty()) r.Fail("paths", "needs at least one path");
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string at = LevelMapJson::At("paths", i);
        if (!paths[i].is_array() || paths[i].size() < 2) r.Fail(at, "expected a list of two or more [x, y] points");
        std::vector<Vector2> pts;
        for (size_t k = 0; k < paths[i].size(); ++k) pts.push_back(r.Point(paths[i][k], LevelMapJson::At(at, k)));
        d.paths.push_back(std::move(pts));
    }
    if (auto b = j.find("bonus"); b != j.end()) {
        r.CheckKeys(*b, "bonus", {"level", "minimumStars", "height"});
        d.bonus =
            Bonus{r.String(*b, "bonus", "level"), r.Int(*b, "bonus", "minimumStars"), r.Int(*b, "bonus", "height")};
    }
    return d;
}

LevelMapDescription LevelMapDescription::LoadShipped() {
    auto text = engine::Resources::LoadText(kResourcePath);
    if (!text) throw std::runtime_error(std::string(kResourcePath) + ": missing");
    return FromJson(text->Text(), kResourcePath);
}

namespace {

// One walk over both, stopping at the limit: linear in their size however
// long the arrays (a full JSON patch of a long array is not).
void Differences(const nlohmann::json& a, const nlohmann::json& b, const std::string& at, std::vector<std::string>& out,
                 size_t limit) {
    if (out.size() >= limit) return;
    // The JSON library keeps signed, unsigned and floating numbers as separate types, so a 5
    // parsed from text differs here from a 5 set from an int. Both sides should come about the
    // same way, such as by parsing.
    if (a.type() != b.type()) {
        out.push_back(at.empty() ? "/" : at);
    } else if (a.is_object()) {
        auto key = [&](const std::string& k) {
            std::string escaped;
            for (char c : k) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
            return at + "/" + escaped;
        };
        for (auto it = a.begin(); it != a.end() && out.size() < limit; ++it) {
            auto other = b.find(it.key());
            if (other == b.end())
                out.push_back(key(it.key()));
            else
                Differences(*it, *other, key(it.key()), out, limit);
        }
        for (auto it = b.begin(); it != b.end() && out.size() < limit; ++it)
            if (!a.contains(it.key())) out.push_back(key(it.key()));
    } else if (a.is_array()) {
        const size_t n = std::max(a.size(), b.size());
        for (size_t i = 0; i < n && out.size() < limit; ++i) {
            if (i < a.size() && i < b.size())
                Differences(a[i], b[i], at + "/" + std::to_string(i), out, limit);
            else
                out.push_back(at + "/" + std::to_string(i));
        }
    } else if (a != b) {
        out.push_back(at.empty() ? "/" : at);
    }
}

}  // namespace

std::vector<std::string> LevelMapDifferences(const nlohmann::json& stored, const nlohmann::json& built, size_t limit) {
    std::vector<std::string> out;
    Differences(stored, built, "", out, limit);
    return out;
}

LevelMap BuildLevelMap(const std::shared_ptr<LevelConfig>& catalogue, const LevelMapDescription& d) {
    if (!catalogue) throw std::runtime_error("no catalogue to build the level map from");
    const auto& groups = catalogue->Groups();

    // The worlds: positions 1 to N.
    std::int32_t groupMask = 0;
    std::vector<int> worldGroups;
    for (size_t j = 1; j < groups.size(); ++j) {
        if (!Selected(*groups[j], d.levelType)) continue;
        // The worlds found so far must fill 1 to j - 1. With levels in 1, 2 and 4, size() + 1 is 3
        // at j = 4 and the error names group 3. Empty groups after the last world pass.
        if (worldGroups.size() + 1 != j)
            throw std::runtime_error("catalogue group " + std::to_string(j) + " (" + groups[j]->Name() +
                                     ") holds levels, but group " + std::to_string(worldGroups.size() + 1) +
                                     " before it holds none: the worlds must be groups 1 to N");
        worldGroups.push_back(static_cast<int>(j));
        groupMask |= static_cast<std::int32_t>(1u << (j % 32));
    }
    if (worldGroups.empty()) throw std::runtime_error("the catalogue has no world with levels for the map");
    if (d.bonus && !Tarn::LevelManager::LevelConfigExtension::FindLevelByName(*catalogue, d.bonus->level))
        throw std::runtime_error("the bonus level '" + d.bonus->level + "' is not in the catalogue");

    const engine::Template* buttonTemplate = engine::Resources::LoadTemplate(d.buttonTemplate);
    if (!buttonTemplate) throw std::runtime_error("no template '" + d.buttonTemplate + "' for the level buttons");

    auto* layout = MakeLayoutObject();
    LevelMap map;
    try {
        layout->Config = catalogue;
        layout->Groups = groupMask;
        layout->LevelType = d.levelType;
        layout->ButtonTemplate = buttonTemplate;
        layout->LookType = d.lookType;
        layout->SetLevelRenderAssemblyName(d.renderer);
        layout->Build();

        map.groups = groupMask;
        map.levelType = d.levelType;
        map.lookType = d.lookType;
        map.renderer = d.renderer;
        map.buttonTemplate = d.buttonTemplate;
        map.width = d.width;
        // This list belongs to the layout, so what the map keeps is copied out before the object
        // is destroyed.
        const auto& built = *layout->Buttons();
        if (!built.empty())
            if (auto* rect = built.front()->gameObject().rectTransform())
                map.buttonSize = static_cast<int>(std::lround(rect->SizeDelta().y));

        // The stored catalogue: the groups and levels that got buttons.
        std::vector<Tarn::LevelManager::GroupPtr> storedGroups;
        // The stored groups start at world 1, so catalogue group g sits at position g - 1 among
        // them. Buttons are matched by comparing group pointers, and their levels are cloned so
        // that the stored config has its own.
        for (int g : worldGroups) {
            std::vector<Tarn::LevelManager::LevelPtr> levels;
            for (auto& ref : built)
                if (Tarn::LevelManager::LevelConfigExtension::FindGroup(*catalogue, ref->Level()) == groups[g])
                    levels.push_back(ref->Level()->Clone());
            const auto& src = *groups[g];
            storedGroups.push_back(std::make_shared<Tarn::LevelManager::Groups::Group>(
                src.ID(), src.Name(), src.Index(), std::move(levels), src.Lock(), src.IsComplete()));
        }
        map.config = std::make_shared<LevelConfig>(catalogue->ID, std::move(storedGroups),
                                                   LevelConfig::UnlockNextBehaviour::NEVER, 0,
                                                   LevelConfig::UnlockNextBehaviour::NEVER);

        // Each world's region, its path and the buttons along it.
        std::vector<Vector2> road;
        int bottom = 0;
        // Half of the width between the edges: 720 / 2 - 110 = 250, so a control x of -1 to 1 maps
        // to -250 to 250.
        const float halfSpan = d.width / 2.f - d.edge;
        size_t next = 0;
        for (int g : worldGroups) {
            size_t first = next;
            // Takes the run of buttons that belong to this group. It needs the layout's buttons in
            // group order: one out of turn would end the run early.
            while (next < built.size() &&
                   Tarn::LevelManager::LevelConfigExtension::FindGroup(*catalogue, built[next]->Level()) == groups[g])
                ++next;
            int count = static_cast<int>(next - first);
            // There is one gap fewer than levels: five levels with the defaults give 180 + 180 + 4
            // * 150 = 960. The max keeps a world without buttons from shrinking below its margins.
            int height = d.margin + d.topMargin + std::max(0, count - 1) * d.rise;
            LevelMap::World world{g, d.worldName + std::to_string(g), bottom, height};
            map.worlds.push_back(world);

            std::vector<Vector2> controls;
            // With two paths, world 3 uses the first again. A control y of 0 lands margin above
            // the region's bottom, and 1 lands topMargin below its top.
            for (Vector2 c : d.paths[static_cast<size_t>(g - 1) % d.paths.size()])
                controls.push_back({c.x * halfSpan, bottom + d.margin + c.y * (height - d.margin - d.topMargin)});
            auto curve = Smooth(controls);
            float length = Length(curve);
            LineWalk walk(curve);
            for (int i = 0; i < count; ++i) {
                auto& button = *built[first + static_cast<size_t>(i)];
                // Even steps along the curve, ends included: five buttons on a length of 800 stand
                // at 0, 200, 400, 600 and 800. A single button goes to the middle, which also
                // avoids dividing by zero.
                float s = count == 1 ? length / 2 : length * static_cast<float>(i) / static_cast<float>(count - 1);
                Vector2 at = Rounded(walk.At(s));
                map.buttons.push_back({button.gameObject().Name(), button.Level()->ID(), g, at});
            }
            // Appending without a break makes the straight gap between two worlds part of the
            // road, so dots run across it.
            road.insert(road.end(), curve.begin(), curve.end());
            bottom += height;
        }
        if (d.bonus) {
            Vector2 at = Rounded({0, bottom + d.bonus->height * 0.45f});
            map.bonus = LevelMap::Bonus{d.bonus->level, d.bonus->minimumStars, at, bottom, d.bonus->height};
            road.push_back(at);
            bottom += d.bonus->height;
        }
        map.height = bottom;

        // The road's dots, clear of the buttons and the bonus.
        const float clearButton = map.buttonSize / 2.f + 16.f;
        const float clearBonus = 120.f;
        float length = Length(road);
        LineWalk walk(road);
        ClearPlaces buttons(clearButton);
        for (const auto& b : map.buttons) buttons.Add(b.position);
        // Starting half a step in, the default spacing gives 17, 51, 85 and so on; s grows, as
        // LineWalk requires.
        for (float s = d.dotSpacing / 2.f; s < length; s += static_cast<float>(d.dotSpacing)) {
            Vector2 p = Rounded(walk.At(s));
            bool clear = !buttons.Near(p);
            if (map.bonus && Vector2::Distance(map.bonus->position, p) < clearBonus) clear = false;
            if (clear) map.path.push_back(p);
        }
    } catch (...) {
        engine::DestroyImmediate(&layout->gameObject());
        throw;
    }
    engine::DestroyImmediate(&layout->gameObject());
    return map;
}
