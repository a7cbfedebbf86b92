/*
 * Builds objects from scene and prefab files in two stages. ReadNode checks the JSON and turns it
 * into a tree of nodes with prefabs expanded and overrides applied; Create then makes the objects
 * and components and reads their fields. References met on the way are queued, because their
 * targets may not exist yet: ResolveAll assigns them afterwards, and CheckBindings, which needs
 * the assigned targets, comes last. Nodes point straight into the parsed documents, so LoadData
 * owns them together, and the clone registry keeps it alive to let Clone repeat the second stage.
 */
#include "engine/scene/SceneLoader.h"

#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/World.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Shape.h"

namespace engine {

// The names listed here are also the keys an object's "shape" entry accepts, since ReadNode checks
// them against this type.
REFLECT(Shape, FIELDS(kind, color, label))

namespace {

// Needed ahead of time because a Source points at a Scope, while a Scope holds nodes that contain
// Sources.
struct Scope;

// Where a value was written: its document, its place in it, and the ids it resolves against.
struct Source {
    // Neither pointer owns anything; documents and scopes belong to the LoadData of the load that
    // read them.
    const JsonDocument* doc = nullptr;
    std::string pointer;
    Scope* scope = nullptr;
};

// The value is a pointer into the document's tree, not a copy, and is interpreted only when Create
// reads the field.
struct FieldSpec {
    const Json* value = nullptr;
    Source src;
};

// A component as written, after its type and field names were checked but before its values are
// read. Fields keep the order of the file, and Create reads them in that order.
struct CompSpec {
    std::string type;
    Source src;
    bool enabled = true;
    std::vector<std::pair<std::string, FieldSpec>> fields;
    // The result points into the vector and is valid only until the next field is added.
    FieldSpec* Find(const std::string& name) {
        for (auto& [n, f] : fields)
            if (n == name) return &f;
        return nullptr;
    }
};

// One object as read from a file, with the values it will be created with. Anything the file
// leaves out keeps the defaults here, or the prefab's values when the object is an instance.
struct Node {
    std::string id;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    // glm's constructor takes w first, so this is the identity rotation.
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    std::vector<CompSpec> comps;
    std::vector<std::unique_ptr<Node>> children;
    Source src;
    std::string path;  // id path within its file, for messages
    // The object last made from this node. ResolveAll follows references through it, so it has to
    // be set before that runs, and cloning overwrites it.
    Object* created = nullptr;
    // Looks at direct children only and returns the first match; longer paths are walked one step
    // at a time.
    Node* Child(const std::string& childId) {
        for (auto& c : children)
            if (c->id == childId) return c.get();
        return nullptr;
    }
};

// The ids a reference resolves against: one file's objects (a scene, or one prefab instance).
struct Scope {
    // Reference paths start from the roots. `unique` finds an object by its bare id at any depth,
    // and `ambiguous` holds the ids seen more than once, for which that shortcut is turned off.
    std::vector<Node*> roots;
    std::map<std::string, Node*> unique;
    std::set<std::string> ambiguous;
    void Add(Node* n) {
        if (n->id.empty()) return;
        // The first node stays in `unique`, but Resolve looks at `ambiguous` before it, so a
        // repeated id is no longer found by itself. A full path from a root still works.
        if (unique.count(n->id)) ambiguous.insert(n->id);
        else unique[n->id] = n;
    }
    Node* Resolve(const std::string& path) const {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t slash = path.find('/', start);
            parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        Node* at = nullptr;
        // Roots take precedence over the bare-id search, so the path of a top-level object keeps
        // its meaning even when a nested object has the same id.
        for (Node* r : roots)
            if (r->id == parts[0]) at = r;
        if (!at && !ambiguous.count(parts[0])) {
            auto it = unique.find(parts[0]);
            if (it != unique.end()) at = it->second;
        }
        // The remaining parts have to be direct children step by step: for "a/b/c", b under a and
        // c under b. A missing step makes the result null.
        for (size_t i = 1; at && i < parts.size(); ++i) at = at->Child(parts[i]);
        return at;
    }
};

// Keeps what one load read alive, so clones can be made from it later.
struct LoadData {
    // The elements are held by pointer, so their addresses stay fixed while the lists grow;
    // scopes, Sources and specs all keep such addresses.
    std::vector<std::unique_ptr<JsonDocument>> docs;
    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<std::unique_ptr<Node>> roots;
};

// A reference waiting for all objects to exist. It carries its own Source because the loader has
// moved on by the time it is resolved, and `assign` stores the entity found.
struct Fixup {
    const Json* value;
    Source src;
    std::string objectPath;
    RefTarget target;
    std::function<void(Entity*)> assign;
};

// Loaded data per object, for Instantiate of a scene object.
struct CloneSource {
    // Shares the whole load, since the node's field values and scopes live in it, even if just one
    // of its objects is cloned.
    std::shared_ptr<LoadData> data;
    Node* node;
};

class CloneRegistry : public WorldModule {
public:
    std::unordered_map<Object*, CloneSource> byObject;
};

class Loader : public LoadContext {
public:
    explicit Loader(std::shared_ptr<LoadData> data) : data_(std::move(data)) {}

    // Each file is read once per load, however many instances of it the load makes.
    const JsonDocument& Open(const std::filesystem::path& file) {
        // Normalising makes "a/../b.json" and "b.json" the same entry.
        std::string key = file.lexically_normal().string();
        if (auto it = opened_.find(key); it != opened_.end()) return *it->second;
        std::error_code ec;
        auto bytes = std::filesystem::file_size(file, ec);
        // Checked before any of the file is read. If the size cannot be had, Load is left to
        // report what is wrong.
        if (!ec && bytes > SceneLoader::kMaxFileBytes)
            throw JsonError(file.string(), SourcePos{}, "file too large to load (" + std::to_string(bytes) + " bytes, the limit is " +
                                                            std::to_string(SceneLoader::kMaxFileBytes) + ")");
        // The document sits behind a pointer, so the returned reference survives later calls that
        // add more files.
        data_->docs.push_back(std::make_unique<JsonDocument>(JsonDocument::Load(file)));
        opened_[key] = data_->docs.back().get();
        return *data_->docs.back();
    }

    Scope& NewScope() {
        data_->scopes.push_back(std::make_unique<Scope>());
        return *data_->scopes.back();
    }

    // ---- reading nodes ----
    // j is the value at ptr in doc: readers hand down what they hold rather than look it up again.
    std::unique_ptr<Node> ReadNode(const JsonDocument& doc, const Json& j, const std::string& ptr, Scope& scope,
                                   const std::string& parentPath, bool requireId) {
        if (!j.is_object()) doc.Fail(ptr, "expected an object, found " + detail::JsonTypeName(j));
        // Counts across the whole load, so small files that expand prefabs inside prefabs still
        // hit the limit. An instance counts twice, once for the object naming the prefab and once
        // for the prefab's root.
        if (++objectCount_ > SceneLoader::kMaxObjects)
            doc.Fail(ptr, "too many objects in one load (the limit is " + std::to_string(SceneLoader::kMaxObjects) + ")");
        auto node = std::make_unique<Node>();
        node->src = Source{&doc, ptr, &scope};
        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty())
                doc.Fail(JsonDocument::Child(ptr, "id"), "expected a non-empty string id");
            node->id = j["id"].get<std::string>();
            // A slash separates the steps of a path in references and overrides, so an id
            // containing one could not be reached.
            if (node->id.find('/') != std::string::npos) doc.Fail(JsonDocument::Child(ptr, "id"), "an id cannot contain '/'");
        } else if (requireId) {
            doc.Fail(ptr, "an object needs an \"id\"");
        }
        // Set for objects written in a scene file. Prefab contents are read without it, since each
        // further instance repeats the same ids.
        if (requireId) {
            // Ids written in a scene file are unique in it, so a reference may name just the id.
            if (!sceneIds_.insert(node->id).second) doc.Fail(JsonDocument::Child(ptr, "id"), "duplicate id \"" + node->id + "\"");
        }
        // Inside a prefab the path starts at the prefab's own root, not at the object that uses
        // it.
        node->path = parentPath.empty() ? node->id : parentPath + "/" + node->id;
        node->name = node->id;

        // A prefab instance starts as a copy of the prefab's root; this object's keys override it.
        if (j.contains("prefab")) {
            std::string pptr = JsonDocument::Child(ptr, "prefab");
            if (!j["prefab"].is_string()) doc.Fail(pptr, "expected a prefab name");
            // Copied out because the node they belong to is replaced by the next assignment.
            std::string id = node->id;
            std::string path = node->path;
            node = ExpandPrefab(doc, pptr, j["prefab"].get<std::string>(), path);
            // The prefab's scope holds this same node. References inside the prefab can therefore
            // find its root by the instance's id through the roots, or by the id the prefab file
            // gives it through `unique`.
            node->id = id;
            node->path = path;
            node->name = id;
        }

        // Keys are applied in file order on top of what the prefab supplied. Single values replace
        // the prefab's; components and children are added after it.
        for (auto& [key, value] : j.items()) {
            std::string kptr = JsonDocument::Child(ptr, key);
            if (key == "id" || key == "prefab") continue;
            if (key == "name") node->name = String(doc, kptr, value);
            else if (key == "tag") node->tag = String(doc, kptr, value);
            else if (key == "layer") {
                // A layer written as 3.0 is refused, because the parser stores only numbers
                // without a point or exponent as integers.
                auto layer = value.is_number_integer() ? detail::JsonInteger<int>(value) : std::nullopt;
                if (!layer || *layer < 0 || *layer > 31) doc.Fail(kptr, "expected an integer layer from 0 to 31");
                node->layer = *layer;
            } else if (key == "active") {
                if (!value.is_boolean()) doc.Fail(kptr, "expected true or false");
                node->active = value.get<bool>();
            } else if (key == "transform") ReadTransform(doc, value, kptr, *node);
            else if (key == "components") {
                if (!value.is_array()) doc.Fail(kptr, "expected a list of components");
                for (size_t i = 0; i < value.size(); ++i)
                    node->comps.push_back(ReadComp(doc, value[i], JsonDocument::Child(kptr, i), scope, node->path));
            } else if (key == "shape") {
                // A shorthand for a component of type Shape. From here on Create treats it like
                // any other, and overrides can reach it as Shape.field.
                CompSpec shape;
                shape.type = "Shape";
                shape.src = Source{&doc, kptr, &scope};
                if (!value.is_object()) doc.Fail(kptr, "expected a shape object {\"kind\", \"color\", \"label\"}");
                const TypeInfo* shapeType = reflect::Find("Shape");
                for (auto& [sk, sv] : value.items()) {
                    if (!shapeType || !shapeType->FindField(sk))
                        doc.FailAtKey(JsonDocument::Child(kptr, sk), "unknown shape key \"" + sk + "\" (object " + node->path + ")");
                    shape.fields.push_back({sk, FieldSpec{&sv, Source{&doc, JsonDocument::Child(kptr, sk), &scope}}});
                }
                node->comps.push_back(std::move(shape));
            } else if (key == "children") {
                if (!value.is_array()) doc.Fail(kptr, "expected a list of objects");
                for (size_t i = 0; i < value.size(); ++i) {
                    auto child = ReadNode(doc, value[i], JsonDocument::Child(kptr, i), scope, node->path, requireId);
                    // Paths find children by id, so siblings must differ. In a prefab nothing else
                    // checks this, and an instance may also add a child whose id the prefab
                    // already uses.
                    if (!child->id.empty() && node->Child(child->id))
                        doc.Fail(JsonDocument::Child(JsonDocument::Child(kptr, i), "id"),
                                 "duplicate id \"" + child->id + "\" under " + node->path);
                    // Only nodes written in this file enter this scope. The inside of an expanded
                    // prefab went into its own one, so from here an inner object is reached by a
                    // path through the instance, not by its bare id.
                    scope.Add(child.get());
                    node->children.push_back(std::move(child));
                }
            } else if (key == "overrides") {
                continue;  // applied below, once the children exist
            } else {
                doc.FailAtKey(kptr, "unknown object key \"" + key + "\" (object " + node->path + ")");
            }
        }
        // Done last wherever the key stands in the file, so that an override can reach components
        // and children the object itself adds.
        if (auto overrides = j.find("overrides"); overrides != j.end())
            ApplyOverrides(doc, *overrides, JsonDocument::Child(ptr, "overrides"), *node, scope);
        return node;
    }

    std::unique_ptr<Node> ExpandPrefab(const JsonDocument& doc, const std::string& ptr, const std::string& name,
                                       const std::string& path) {
        std::filesystem::path file = SceneLoader::PrefabFile(name);
        std::string key = file.lexically_normal().string();
        // The stack holds only the prefabs being expanded right now. It catches a prefab that
        // contains itself directly or through others, while the same prefab used twice side by
        // side passes.
        for (auto& s : prefabStack_)
            if (s == key) doc.Fail(ptr, "prefab cycle: \"" + name + "\" contains itself (object " + path + ")");
        if (!std::filesystem::exists(file)) doc.Fail(ptr, "no prefab \"" + name + "\" (" + file.string() + ")");
        prefabStack_.push_back(key);
        const JsonDocument& pdoc = Open(file);
        // A fresh scope for each instance keeps its references within its own copy, although all
        // instances share one parsed document.
        Scope& pscope = NewScope();
        auto root = ReadNode(pdoc, pdoc.root(), "", pscope, "", false);
        // ReadNode adds children to the scope but not the node it returns, so the root has to be
        // entered here.
        pscope.roots.push_back(root.get());
        pscope.Add(root.get());
        prefabStack_.pop_back();
        return root;
    }

    void ReadTransform(const JsonDocument& doc, const Json& t, const std::string& ptr, Node& node) {
        if (!t.is_object()) doc.Fail(ptr, "expected a transform object");
        // The shared readers report errors through this loader's Fail, which needs to know the
        // document the pointers refer to.
        ErrorsAt guard(*this, doc, node.path);
        // Only the keys present are written, so an instance that gives just a position keeps the
        // prefab's rotation and scale.
        for (auto& [k, v] : t.items()) {
            std::string kptr = JsonDocument::Child(ptr, k);
            if (k == "position") node.position = detail::ReadVec<3>(v, kptr, *this);
            else if (k == "rotation") node.rotation = detail::ReadRotation(v, kptr, *this);
            else if (k == "scale") node.scale = detail::ReadVec<3>(v, kptr, *this);
            else doc.FailAtKey(kptr, "unknown transform key \"" + k + "\"");
        }
    }

    CompSpec ReadComp(const JsonDocument& doc, const Json& c, const std::string& ptr, Scope& scope, const std::string& path) {
        if (!c.is_object()) doc.Fail(ptr, "expected a component object");
        if (!c.contains("type") || !c["type"].is_string()) doc.Fail(ptr, "a component needs a \"type\" (object " + path + ")");
        CompSpec spec;
        spec.type = c["type"].get<std::string>();
        spec.src = Source{&doc, ptr, &scope};
        const TypeInfo* type = reflect::Find(spec.type);
        // Type and field names are checked while reading, before any object is made. Field values
        // are checked only in Create, when they are read into the component.
        if (!type || !type->isComponent)
            doc.Fail(JsonDocument::Child(ptr, "type"), "unknown component type \"" + spec.type + "\" (object " + path + ")");
        if (!type->add)
            doc.Fail(JsonDocument::Child(ptr, "type"), "component type \"" + spec.type + "\" cannot be created (object " + path + ")");
        for (auto& [k, v] : c.items()) {
            std::string kptr = JsonDocument::Child(ptr, k);
            if (k == "type") continue;
            // Handled before the field lookup: "type" and "enabled" belong to the component entry
            // itself, so a field with either name cannot be set from a file.
            if (k == "enabled") {
                if (!v.is_boolean()) doc.Fail(kptr, "expected true or false");
                spec.enabled = v.get<bool>();
                continue;
            }
            if (!type->FindField(k)) doc.FailAtKey(kptr, "unknown field \"" + k + "\" of " + spec.type + " (object " + path + ")");
            spec.fields.push_back({k, FieldSpec{&v, Source{&doc, kptr, &scope}}});
        }
        return spec;
    }

    // "inner/path/Type.field", "Type#2.field" (the root), or "inner/path/active|name|tag|position|rotation|scale".
    void ApplyOverrides(const JsonDocument& doc, const Json& o, const std::string& ptr, Node& root, Scope& scope) {
        if (!o.is_object()) doc.Fail(ptr, "expected an object of overrides");
        for (auto& [key, value] : o.items()) {
            std::string kptr = JsonDocument::Child(ptr, key);
            // The last slash ends the object path and the first dot after it ends the type:
            // "inner/path/Type#2.field" splits into "inner/path", "Type#2" and "field", then into
            // Type and index 2.
            size_t slash = key.rfind('/');
            std::string objPath = slash == std::string::npos ? "" : key.substr(0, slash);
            std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
            Node* target = &root;
            if (!objPath.empty()) {
                target = FindInner(root, objPath);
                if (!target) doc.FailAtKey(kptr, "override: no object \"" + objPath + "\" inside " + root.path);
            }
            size_t dot = last.find('.');
            // Without a dot, the last part names an attribute of the object itself.
            if (dot == std::string::npos) {
                OverrideAttribute(doc, kptr, *target, last, value);
                continue;
            }
            std::string typeName = last.substr(0, dot);
            std::string field = last.substr(dot + 1);
            int index = 1;
            if (auto hash = typeName.find('#'); hash != std::string::npos) {
                // atoi gives 0 for text that is not a number. No component has that position, so
                // the override is then reported as matching nothing.
                index = std::atoi(typeName.c_str() + hash + 1);
                typeName = typeName.substr(0, hash);
            }
            const TypeInfo* type = reflect::Find(typeName);
            if (!type) doc.FailAtKey(kptr, "override: unknown component type \"" + typeName + "\"");
            CompSpec* comp = nullptr;
            int seen = 0;
            for (auto& c : target->comps) {
                const TypeInfo* ct = reflect::Find(c.type);
                // Derived types count too, so an override may name a base type; #2 is then the
                // second component of that family in component order.
                if (ct && ct->IsA(*type) && ++seen == index) {
                    comp = &c;
                    break;
                }
            }
            if (!comp) doc.FailAtKey(kptr, "override: " + target->path + " has no " + last.substr(0, dot));
            if (field == "enabled") {
                if (!value.is_boolean()) doc.Fail(kptr, "expected true or false");
                comp->enabled = value.get<bool>();
                continue;
            }
            // The named type may be a base of the component's own type, so a field is accepted if
            // either of them has it.
            if (!type->FindField(field) && !reflect::Find(comp->type)->FindField(field))
                doc.FailAtKey(kptr, "override: unknown field \"" + field + "\" of " + comp->type);
            // The scope is that of the file writing the override, so a reference given here
            // resolves against that file's ids and not those inside the prefab.
            FieldSpec spec{&value, Source{&doc, kptr, &scope}};
            // Replacing in place keeps the field's turn in the reading order; a field not set
            // before is read last.
            if (FieldSpec* existing = comp->Find(field)) *existing = spec;
            else comp->fields.push_back({field, spec});
        }
    }

    void OverrideAttribute(const JsonDocument& doc, const std::string& ptr, Node& n, const std::string& attr, const Json& v) {
        // Pairs the overriding document with the inner object's path, so an error shows the line
        // to edit and the object it affects.
        ErrorsAt guard(*this, doc, n.path);
        if (attr == "active") {
            if (!v.is_boolean()) doc.Fail(ptr, "expected true or false");
            n.active = v.get<bool>();
        } else if (attr == "name") n.name = String(doc, ptr, v);
        else if (attr == "tag") n.tag = String(doc, ptr, v);
        else if (attr == "position") n.position = detail::ReadVec<3>(v, ptr, *this);
        else if (attr == "rotation") n.rotation = detail::ReadRotation(v, ptr, *this);
        else if (attr == "scale") n.scale = detail::ReadVec<3>(v, ptr, *this);
        else doc.Fail(ptr, "override: \"" + attr + "\" is neither Type.field nor an object attribute");
    }

    // The path starts at the root's children, so the root's own id is not part of it. The result
    // is null as soon as a step is missing.
    static Node* FindInner(Node& root, const std::string& path) {
        Node* at = &root;
        size_t start = 0;
        while (at) {
            size_t slash = path.find('/', start);
            at = at->Child(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    // ---- creating objects ----
    Object* Create(Node& node, Scene& scene, Transform* parent) {
        Object* o = Object::CreateIn(scene, node.name, parent);
        // Recorded for ResolveAll, which turns nodes into objects through this pointer.
        node.created = o;
        o->tag = node.tag;
        o->layer = node.layer;
        o->SetActive(node.active);
        o->transform().localPosition = node.position;
        o->transform().localRotation = node.rotation;
        o->transform().localScale = node.scale;
        for (CompSpec& spec : node.comps) {
            const TypeInfo* type = reflect::Find(spec.type);
            Component* c = o->AddComponent(*type);
            // The type was accepted while reading, but the object can still decline to add it; the
            // error then points at the component's own entry.
            if (!c) spec.src.doc->Fail(spec.src.pointer, "component type \"" + spec.type + "\" cannot be created");
            if (!spec.enabled) c->SetEnabled(false);
            for (auto& [name, f] : spec.fields) {
                const FieldInfo* fi = type->FindField(name);
                // Set for each field because the reader calls back into Fail, Reference and
                // ReadBinding, and these take document, scope and object path from here.
                current_ = f.src;
                currentPath_ = node.path;
                fi->read(c, *f.value, f.src.pointer, *this);
            }
        }
        for (auto& child : node.children) Create(*child, scene, &o->transform());
        return o;
    }

    void ResolveAll() {
        for (Fixup& f : fixups_) {
            // Brings back the place where the reference was written, so Fail names the right file
            // and object.
            current_ = f.src;
            currentPath_ = f.objectPath;
            std::string path;
            std::string component;
            int index = 1;
            // A plain string is only a path. The object form can add a component type with a
            // 1-based index, as in "Type#2".
            if (f.value->is_string()) {
                path = f.value->get<std::string>();
            } else if (f.value->is_object() && f.value->contains("ref") && (*f.value)["ref"].is_string()) {
                path = (*f.value)["ref"].get<std::string>();
                if (f.value->contains("component")) {
                    const Json& cj = (*f.value)["component"];
                    if (!cj.is_string()) Fail(f.src.pointer, "expected a component type name");
                    component = cj.get<std::string>();
                    if (auto hash = component.find('#'); hash != std::string::npos) {
                        index = std::atoi(component.c_str() + hash + 1);
                        component = component.substr(0, hash);
                    }
                }
            } else {
                Fail(f.src.pointer, "expected a reference: an id path or {\"ref\": path, \"component\": type}");
            }
            // The scope stored with the value decides what the path means: the same text in two
            // instances of a prefab leads to two different objects.
            Node* n = f.src.scope->Resolve(path);
            if (!n || !n->created) Fail(f.src.pointer, "reference \"" + path + "\" does not resolve");
            Object& o = *n->created;
            Entity* e = nullptr;
            // With a component named, it is found by type and position. Otherwise a field that
            // wants an object gets the object itself, and other fields let `pick` choose from it.
            if (!component.empty()) {
                const TypeInfo* type = reflect::Find(component);
                if (!type) Fail(f.src.pointer, "unknown component type \"" + component + "\"");
                int seen = 0;
                for (auto& c : o.components())
                    if (type->isInstance && type->isInstance(*c) && ++seen == index) {
                        e = c.get();
                        break;
                    }
                if (e && !f.target.wantsObject && f.target.pick && !f.target.pick(o)) e = nullptr;
            } else if (f.target.wantsObject) {
                e = &o;
            } else {
                e = f.target.pick(o);
            }
            if (!e) Fail(f.src.pointer, "\"" + path + "\" has no " + (component.empty() ? f.target.typeName : component));
            f.assign(e);
        }
        // Each assignment is run once; what they captured is no longer needed after this.
        fixups_.clear();
    }

    // Must follow ResolveAll, whose callbacks fill in the targets tested here. A binding whose
    // component is absent from its target then fails the load instead of the first event.
    void CheckBindings() {
        for (auto& [b, src, path] : bindings_) {
            current_ = src;
            currentPath_ = path;
            if (!b->target) continue;  // static methods need no target
            if (!BindingComponent(*b)) Fail(src.pointer, b->target->DebugPath() + " has no " + b->component + " for \"" + b->method + "\"");
        }
        bindings_.clear();
    }

    // ---- LoadContext ----
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) override {
        // The pointer is looked up in current_'s document, so current_ has to be set before
        // anything that may fail through here.
        std::string suffix = currentPath_.empty() ? "" : " (object " + currentPath_ + ")";
        current_.doc->Fail(pointer, message + suffix);
    }

    void Reference(const Json& value, const std::string& pointer, const RefTarget& target, std::function<void(Entity*)> assign) override {
        // Copied because current_ changes with the next field. The value is kept by address, so it
        // has to be part of a document's tree and not a temporary.
        Source src = current_;
        src.pointer = pointer;
        fixups_.push_back(Fixup{&value, src, currentPath_, target, std::move(assign)});
    }

    void ReadBinding(const Json& j, const std::string& ptr, Binding& out, Boxed::Kind dynamicArg) override {
        if (!j.is_object()) Fail(ptr, "expected a binding {\"target\", \"component\", \"method\"}");
        for (auto& [k, v] : j.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg")
                current_.doc->FailAtKey(JsonDocument::Child(ptr, k), "unknown binding key \"" + k + "\"");
        if (!j.contains("component") || !j["component"].is_string()) Fail(ptr, "a binding needs a \"component\" type");
        if (!j.contains("method") || !j["method"].is_string()) Fail(ptr, "a binding needs a \"method\"");
        // Starts from a blank binding, so nothing set earlier shows through where the file leaves
        // a key out.
        out = Binding{};
        out.where = current_.doc->Where(ptr);
        std::string component = j["component"].get<std::string>();
        if (auto hash = component.find('#'); hash != std::string::npos) {
            // A suffix that is not a number gives 0 and is refused by the check below, like an
            // explicit #0.
            out.componentIndex = std::atoi(component.c_str() + hash + 1);
            component = component.substr(0, hash);
            if (out.componentIndex < 1) Fail(JsonDocument::Child(ptr, "component"), "component index starts at 1");
        }
        out.component = component;
        out.method = j["method"].get<std::string>();
        const TypeInfo* type = reflect::Find(component);
        if (!type) Fail(JsonDocument::Child(ptr, "component"), "unknown component type \"" + component + "\"");

        // Collects the kind of argument the method has to accept, known here even when the value
        // arrives later.
        Boxed::Kind argKind = Boxed::Kind::Null;
        bool hasArg = false;
        if (j.contains("arg")) {
            const Json& a = j["arg"];
            std::string aptr = JsonDocument::Child(ptr, "arg");
            hasArg = true;
            if (a.is_object() && a.contains("dynamic")) {
                // Null as the event's kind means it is raised without an argument, so there would
                // be nothing to hand over.
                if (dynamicArg == Boxed::Kind::Null) Fail(aptr, "this event has no argument to pass on");
                out.arg = Binding::Arg::Dynamic;
                argKind = dynamicArg;
            } else {
                out.arg = Binding::Arg::Constant;
                // Integers are tested first because is_number is true for them as well, and they
                // would lose their kind.
                if (a.is_number_integer()) {
                    auto v = detail::JsonInteger<int>(a);
                    if (!v) Fail(aptr, "integer argument out of range");
                    out.constant = Boxed(*v);
                } else if (a.is_number()) {
                    auto v = detail::JsonFloat(a);
                    if (!v) Fail(aptr, "number argument out of range");
                    out.constant = Boxed(*v);
                }
                else if (a.is_boolean()) out.constant = Boxed(a.get<bool>());
                else if (a.is_string()) out.constant = Boxed(a.get<std::string>());
                else if (a.is_null()) out.constant = Boxed();
                else if (a.is_object() && a.contains("object")) {
                    RefTarget any;
                    any.wantsObject = true;
                    any.typeName = "Object";
                    Reference(a["object"], JsonDocument::Child(aptr, "object"), any, [&out](Entity* e) { out.constant = Boxed(e); });
                    // Set by hand: the object is filled in by ResolveAll, so the constant is still
                    // Null at this point.
                    argKind = Boxed::Kind::Entity;
                } else {
                    Fail(aptr, "expected a constant argument: a number, bool, string, null, {\"object\": path} or {\"dynamic\": true}");
                }
                // The test leaves the Entity kind from above alone. A written null also stays
                // Null, with hasArg telling it apart from no argument.
                if (out.constant.kind() != Boxed::Kind::Null) argKind = out.constant.kind();
            }
        }
        // Looked up while loading, so a misspelt method is reported with its place in the file.
        const MethodInfo* m = type->ResolveMethod(out.method, argKind, hasArg);
        const FieldInfo* field = type->FindField(out.method);
        // A field with a setter can stand in for a method, but only with an argument to assign.
        if (!m && !(field && field->set && hasArg)) {
            std::string what = hasArg ? std::string("an argument of that kind") : std::string("no argument");
            Fail(JsonDocument::Child(ptr, "method"), component + " has no method or field \"" + out.method + "\" that takes " + what);
        }
        if (j.contains("target")) {
            RefTarget obj;
            obj.wantsObject = true;
            obj.typeName = "Object";
            // This address is used after the call returns, by the queued assignment and by
            // CheckBindings. The binding must therefore stay where it is until both have run;
            // growing a vector that holds it in between would break that.
            Binding* bp = &out;
            Reference(j["target"], JsonDocument::Child(ptr, "target"), obj, [bp](Entity* e) { bp->target = static_cast<Object*>(e); });
            Source src = current_;
            src.pointer = ptr;
            bindings_.push_back({bp, src, currentPath_});
        } else if (!m || !m->isStatic) {
            // Only a static method can do without a target; setting a field needs one too.
            Fail(ptr, "a binding to an instance method needs a \"target\"");
        }
    }

    std::string Prefab(const Json& value, const std::string& pointer) override {
        if (!value.is_string()) Fail(pointer, "expected a prefab name");
        std::string name = value.get<std::string>();
        // Only checks that the file exists; its contents are not read until the prefab is used.
        if (!std::filesystem::exists(SceneLoader::PrefabFile(name))) Fail(pointer, "no prefab \"" + name + "\"");
        return name;
    }

    std::shared_ptr<LoadData> data() { return data_; }

private:
    // Errors from the shared readers (vectors, rotations) name this document and object.
    struct ErrorsAt {
        ErrorsAt(Loader& l, const JsonDocument& doc, const std::string& path) : loader(l), saved(l.current_), savedPath(l.currentPath_) {
            // Only the document and path are replaced. The readers get their pointers as
            // arguments, so the stored one does not matter here.
            l.current_.doc = &doc;
            l.currentPath_ = path;
        }
        // Runs on a throw as well, so the previous place is restored however the reader ends.
        ~ErrorsAt() {
            loader.current_ = saved;
            loader.currentPath_ = savedPath;
        }
        Loader& loader;
        Source saved;
        std::string savedPath;
    };

    static std::string String(const JsonDocument& doc, const std::string& ptr, const Json& v) {
        if (!v.is_string()) doc.Fail(ptr, "expected a string, found " + detail::JsonTypeName(v));
        return v.get<std::string>();
    }

    std::shared_ptr<LoadData> data_;
    // Maps normalised paths to documents owned by data_. It starts empty in each Loader, so a file
    // changed on disk is read anew by the next load.
    std::map<std::string, const JsonDocument*> opened_;
    std::size_t objectCount_ = 0;
    std::vector<std::string> prefabStack_;
    // Ids written in the scene file itself, at any depth; ids inside prefabs do not enter.
    std::set<std::string> sceneIds_;
    std::vector<Fixup> fixups_;
    std::vector<std::tuple<Binding*, Source, std::string>> bindings_;
    // The value being read or resolved now. Callbacks have no other way to know which document,
    // scope and object they are working for.
    Source current_;
    std::string currentPath_;
};

// Called once a build has fully succeeded, so a failed one leaves no entries. It covers the whole
// tree, which makes inner objects cloneable on their own.
void Remember(const std::shared_ptr<LoadData>& data, Node& node) {
    if (node.created) World::Current().Module<CloneRegistry>().byObject[node.created] = CloneSource{data, &node};
    for (auto& c : node.children) Remember(data, *c);
}

// Reads and builds a set of roots; on an error, everything it made is destroyed before the throw.
template <class Build>
void Guarded(Loader& loader, std::vector<Object*>& made, Build&& build) {
    try {
        // The order matters: references need all objects of the build, and bindings need the
        // resolved references.
        build();
        loader.ResolveAll();
        loader.CheckBindings();
    } catch (...) {
        for (Object* o : made) World::Current().DestroyImmediate(o);
        throw;
    }
}

}  // namespace

namespace SceneLoader {

std::filesystem::path PrefabFile(const std::string& name) {
    std::filesystem::path p = SceneManager::PrefabsFolder() / name;
    // += appends where replace_extension would cut: "boss.v2" becomes "boss.v2.json", while
    // "boss.json" stays as it is.
    if (p.extension() != ".json") p += ".json";
    return p;
}

void LoadInto(Scene& scene, const std::filesystem::path& file) {
    auto data = std::make_shared<LoadData>();
    Loader loader(data);
    const JsonDocument& doc = loader.Open(file);
    const Json& root = doc.root();
    if (!root.is_object()) doc.Fail("", "expected a scene object {\"objects\": [...]}");
    // Unknown keys are refused instead of ignored, so a misspelt "objects" is reported where it
    // stands.
    for (auto& [k, v] : root.items())
        if (k != "objects") doc.FailAtKey(JsonDocument::Child("", k), "unknown scene key \"" + k + "\"");
    if (!root.contains("objects") || !root["objects"].is_array()) doc.Fail("", "a scene needs a list \"objects\"");
    Scope& scope = loader.NewScope();
    const Json& objects = root["objects"];
    // All nodes, prefabs included, are read before the first object is made, so mistakes in the
    // structure of a file leave the scene untouched.
    for (size_t i = 0; i < objects.size(); ++i) {
        std::string ptr = JsonDocument::Child("/objects", i);
        auto node = loader.ReadNode(doc, objects[i], ptr, scope, "", true);
        scope.roots.push_back(node.get());
        scope.Add(node.get());
        // Moving the pointer does not move the node, so the addresses just given to the scope stay
        // good.
        data->roots.push_back(std::move(node));
    }
    std::vector<Object*> made;
    Guarded(loader, made, [&] {
        // The roots share one build, so a reference may name an object that appears later in the
        // file.
        for (auto& n : data->roots) made.push_back(loader.Create(*n, scene, nullptr));
    });
    for (auto& n : data->roots) Remember(data, *n);
}

Object* InstantiatePrefab(const std::filesystem::path& file, Scene& scene, Transform* parent) {
    auto data = std::make_shared<LoadData>();
    Loader loader(data);
    const JsonDocument& doc = loader.Open(file);
    Scope& scope = loader.NewScope();
    // The prefab's root needs no id here, and there is no surrounding file whose keys or overrides
    // could change it.
    auto node = loader.ReadNode(doc, doc.root(), "", scope, "", false);
    scope.roots.push_back(node.get());
    scope.Add(node.get());
    data->roots.push_back(std::move(node));
    std::vector<Object*> made;
    Object* result = nullptr;
    Guarded(loader, made, [&] {
        result = loader.Create(*data->roots.front(), scene, parent);
        made.push_back(result);
    });
    Remember(data, *data->roots.front());
    return result;
}

Object* Clone(Object& original, Scene& scene, Transform* parent) {
    auto& reg = World::Current().Module<CloneRegistry>().byObject;
    auto it = reg.find(&original);
    // Only objects that came from a file or from an earlier clone are known; for others the caller
    // gets null.
    if (it == reg.end() || !it->second.node) return nullptr;
    // Copied before building: Remember adds to the same map, and growth would invalidate the
    // iterator. The copy also holds the load's data while the nodes are in use.
    CloneSource src = it->second;
    // References inside the copied tree resolve to the copy; others to the scene's objects.
    Loader loader(src.data);
    std::vector<Object*> made;
    Object* result = nullptr;
    Guarded(loader, made, [&] {
        // Starts from the values in the files, so changes made to the original since it was loaded
        // are not carried over. Create points each node of the subtree at its new object, while
        // nodes outside it still point at the earlier ones.
        result = loader.Create(*src.node, scene, parent);
        made.push_back(result);
    });
    // Registers the copies under the same nodes, so that a clone can be cloned in turn.
    Remember(src.data, *src.node);
    return result;
}

}  // namespace SceneLoader
}  // namespace engine
