/*
 * Keeps the objects and components of a scene in slot pools, runs the frame steps over them and
 * carries out their destruction. A new component goes through List, which enters it by type and by
 * frame step, and then, if its object is active, through Activate, which runs OnCreate and
 * OnEnable and queues OnStart. Components on templates get neither. Destroy marks and queues;
 * FlushDestroyed later deletes and closes the holes in the lists, so it must follow the walks of
 * the frame. Hooks may change the scene while it calls them, which is why ids are often kept and
 * resolved again instead of pointers.
 */
#include "engine/scene/scene.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>
#include <iterator>

namespace engine {

namespace {
// Generations come from one process-wide counter, so a handle from one scene never
// resolves in another scene that happens to reuse the same slot.
// Atomic, as runtimes may live on several threads at once.
uint32_t NextGeneration() {
  static std::atomic<uint32_t> counter{0};
  uint32_t g = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  // Generation 0 means "none" in a HandleId, so a wrapped counter skips it: after UINT32_MAX the
  // sum is 0, and the next round yields 1.
  while (g == 0)
    g = counter.fetch_add(1, std::memory_order_relaxed) + 1;
  return g;
}
} // namespace

template <class Item> HandleId Scene::Pool<Item>::Add(std::unique_ptr<Item> item) {
  uint32_t slot;
  // The slot freed last is reused first. If slot 1 of three was freed, the next item gets slot 1
  // with a new generation, so handles to the former item do not match it.
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[slot].item = std::move(item);
  slots[slot].generation = NextGeneration();
  return {slot, slots[slot].generation};
}

template <class Item> void Scene::Pool<Item>::Remove(HandleId id) {
  Slot<Item>& s = slots[id.slot];
  // The generation goes before the item, so the old id no longer matches while the destructor
  // runs. The slot joins the free list last, so nothing added by that destructor can land in it.
  s.generation = 0;
  s.item.reset();
  free.push_back(id.slot);
}

// The scheduler reports errors through log_, and both time and log are held for the scene's whole
// life; the caller must keep them alive longer than the scene.
Scene::Scene(const Time& time, Log& log)
    : time_(time), log_(log), scheduler_(time, [this](const std::string& e) { log_.Error(e); }) {}

Scene::~Scene() { Clear(); }

SceneObject* Scene::NewObject(std::string name, SceneObject* parent, bool isTemplate) {
  auto object = std::unique_ptr<SceneObject>(new SceneObject());
  SceneObject* raw = object.get();
  raw->scene_ = this;
  raw->name_ = std::move(name);
  raw->template_ = isTemplate;
  raw->serial_ = nextSerial_++;
  raw->id_ = objects_.Add(std::move(object));
  // Templates stay out of the name index, so Find and FindAll never return them. IndexName sorts
  // by serial_, which must be set by now.
  if (!isTemplate)
    IndexName(*raw);
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  return raw;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent, parent && parent->template_);
}

SceneObject* Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), nullptr, true); }

// Takes ownership through the pool; the object keeps a plain pointer. On an inactive object the
// component is listed but gets no OnCreate yet: PropagateActivity brings that when the object
// becomes active.
void Scene::Register(SceneObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = &object;
  c->id_ = componentPool_.Add(std::move(component));
  object.components_.push_back(c);
  if (object.template_)
    return;
  List(*c);
  if (object.ActiveInHierarchy())
    Activate(*c);
}

void Scene::List(Component& c) {
  // typeid of a reference gives the dynamic type, so each concrete class has its own entry.
  // Indexes into types_ stay valid until Clear, as entries are only appended.
  const auto [it, added] = typeIds_.try_emplace(typeid(c), static_cast<uint32_t>(types_.size()));
  if (added)
    types_.push_back({{}, c.StepsOfType()});
  TypeList& type = types_[it->second];
  c.serial_ = nextComponentSerial_++;
  c.type_ = it->second;
  type.items.Add(c);
  if (type.steps.update)
    updates_.Add(c);
  if (type.steps.lateUpdate)
    lateUpdates_.Add(c);
  // Watchers hear of a component before its OnCreate has run. For a copy made by CloneTree, the
  // rest of the tree may not exist yet.
  for (const CreationWatcher& w : watchers_)
    if (w.isA(c))
      w.call(c);
}

void Scene::StopWatching(uint64_t watcher) {
  std::erase_if(watchers_, [&](const CreationWatcher& w) { return w.id == watcher; });
}

void Scene::Unlist(Component& c) {
  if (c.object_->template_)
    return; // never listed
  // type_ is set by List. On a template component it is still the default 0, which would name
  // another type's entry or none at all. Removing from a step list the component is not in does
  // nothing.
  types_[c.type_].items.Remove(c);
  updates_.Remove(c);
  lateUpdates_.Remove(c);
}

void Scene::CompactLists() {
  updates_.Compact();
  lateUpdates_.Compact();
  for (TypeList& type : types_)
    type.items.Compact();
}

const std::vector<uint32_t>& Scene::TypesMatching(std::type_index query, IsAFn isA) const {
  // The answer for a query is built up across calls. Types added since the last call start as
  // undecided; each is tested once on a living component and then either joins matching or is
  // dropped for good.
  TypeQuery& q = queries_[query];
  for (; q.seen < types_.size(); ++q.seen)
    q.undecided.push_back(static_cast<uint32_t>(q.seen));
  std::erase_if(q.undecided, [&](uint32_t type) {
    const Component* sample = types_[type].items.First();
    if (!sample)
      return false; // none alive to ask yet
    if (isA(*sample))
      q.matching.push_back(type);
    return true;
  });
  return q.matching;
}

void Scene::CollectOfType(std::type_index query, IsAFn isA, bool includeInactive, bool firstOnly,
                          std::vector<Component*>& out) const {
  // Each type's list is already in creation order, so sorting is needed only when several types
  // match. With serials 1 and 4 in one type and 2 in another, out holds 1, 4, 2 and is sorted to
  // 1, 2, 4. With firstOnly it holds 1 and 2, and the smaller serial wins.
  const std::vector<uint32_t>& types = TypesMatching(query, isA);
  for (uint32_t type : types)
    for (Component* c : types_[type].items.Items())
      if (c && (includeInactive || c->object_->ActiveInHierarchy())) {
        out.push_back(c);
        if (firstOnly)
          break;
      }
  if (types.size() < 2 || out.empty())
    return;
  const auto earlier = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
  if (firstOnly)
    out.assign(1, *std::min_element(out.begin(), out.end(), earlier));
  else
    std::sort(out.begin(), out.end(), earlier);
}

void Scene::LogFailure(const char* step, const Component& c, const std::exception& e) {
  log_.Error(std::string(step) + " of a component on '" + c.object_->name_ + "' failed: " + e.what());
}

void Scene::Guarded(const char* step, Component& c, void (Component::*fn)()) {
  try {
    (c.*fn)();
  } catch (const std::exception& e) {
    LogFailure(step, c, e);
  }
}

template <class Walk> void Scene::RunStep(const char* step, const Walk& list, void (Component::*fn)()) {
  // Components listed during the walk start next frame: the count is taken first.
  const size_t count = list.Size();
  // The index lives outside the try so that a failure costs one component its step, not the rest.
  // If item 2 of 5 throws, it is logged and the walk goes on at 3. Indexes hold because removal
  // leaves null holes until CompactLists.
  size_t i = 0;
  while (i < count) {
    Component* c = nullptr;
    try {
      for (; i < count; ++i) {
        c = list[i];
        if (c && c->live_ && c->started_)
          (c->*fn)();
      }
    } catch (const std::exception& e) {
      LogFailure(step, *c, e);
      ++i;
    }
  }
}

void Scene::Activate(Component& c) {
  // The id is copied first because OnCreate may lead to the component's removal; c may be touched
  // again only if the id still resolves.
  const HandleId id = c.id_;
  if (!c.created_) {
    // Set before the call, so an OnCreate that toggles its own enabled state and comes back here
    // does not run twice. A throwing OnCreate is not repeated either.
    c.created_ = true;
    Guarded("OnCreate", c, &Component::OnCreate);
    if (!ResolveComponent(id))
      return;
  }
  if (c.enabled_ && !c.live_ && !c.destroyRequested_ && c.object_->ActiveInHierarchy()) {
    // Being live before OnEnable runs lets a SetEnabled(false) inside it reach OnDisable. The
    // start is queued even then, and RunStarts drops it.
    c.live_ = true;
    Guarded("OnEnable", c, &Component::OnEnable);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(id);
    }
  }
}

// Pairs each OnDisable with an earlier OnEnable; clearing live_ first keeps a nested call from
// running it twice. Routines are not stopped here: PropagateActivity and DestroyNow do that,
// SetEnabled does not.
void Scene::Deactivate(Component& c) {
  if (!c.live_)
    return;
  c.live_ = false;
  Guarded("OnDisable", c, &Component::OnDisable);
}

void Scene::PropagateActivity(SceneObject& object, bool active) {
  // Ids and the child list are copied because hooks may add or remove components and children
  // during the walk. Children that are switched off themselves are skipped with their subtrees,
  // since a change above them does not alter their state.
  std::vector<HandleId> ids;
  for (Component* c : object.components_)
    ids.push_back(c->id_);
  for (HandleId id : ids) {
    Component* c = ResolveComponent(id);
    if (!c)
      continue;
    if (active) {
      Activate(*c);
    } else {
      Deactivate(*c);
      scheduler_.StopOwnedBy(id);
    }
  }
  const std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children)
    if (child->activeSelf_)
      PropagateActivity(*child, active);
}

// Copies the tree without running OnCreate or OnEnable, so Instantiate can activate it once it is
// complete. Anything already marked for destruction is left out.
SceneObject* Scene::CloneTree(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy = NewObject(original.name_, nullptr, parent && parent->template_);
  copy->parent_ = parent;
  if (parent)
    parent->children_.push_back(copy);
  copy->localPosition_ = original.localPosition_;
  copy->localRotation_ = original.localRotation_;
  copy->localScale_ = original.localScale_;
  copy->activeSelf_ = original.activeSelf_;
  for (const Component* c : original.components_) {
    if (c->destroyRequested_)
      continue;
    std::unique_ptr<Component> clone = c->Clone();
    Component* raw = clone.get();
    // The base copy constructor carries over only enabled_. Object, id, lifecycle flags and list
    // positions start fresh and are filled in here and by List.
    raw->object_ = copy;
    raw->id_ = componentPool_.Add(std::move(clone));
    copy->components_.push_back(raw);
    if (!copy->template_)
      List(*raw);
  }
  for (const SceneObject* child : original.children_)
    if (!child->destroyRequested_)
      CloneTree(*child, copy);
  return copy;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  assert(!parent || !parent->template_);
  // The copy is live (and named in the index) even when the original is a template.
  SceneObject* copy = CloneTree(original, nullptr);
  // Linking after the copy is made keeps CloneTree from walking into its own result when parent is
  // the original or lies below it.
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(copy);
  }
  if (copy->ActiveInHierarchy())
    PropagateActivity(*copy, true);
  return copy;
}

void Scene::Destroy(SceneObject* object) {
  if (!object || object->destroyRequested_)
    return;
  // Nothing is deleted yet, so pointers held by the running step stay usable until FlushDestroyed.
  // The flag makes a second request do nothing.
  object->destroyRequested_ = true;
  pendingDestroyObjects_.push_back(object->id_);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyRequested_)
    return;
  component->destroyRequested_ = true;
  pendingDestroyComponents_.push_back(component->id_);
}

SceneObject* Scene::Find(std::string_view name) const {
  const auto it = byName_.find(std::string(name));
  if (it == byName_.end())
    return nullptr;
  for (SceneObject* o : it->second)
    if (o->ActiveInHierarchy())
      return o;
  return nullptr;
}

std::vector<SceneObject*> Scene::FindAll(std::string_view name) const {
  std::vector<SceneObject*> out;
  if (const auto it = byName_.find(std::string(name)); it != byName_.end())
    std::copy_if(it->second.begin(), it->second.end(), std::back_inserter(out),
                 [](const SceneObject* o) { return o->ActiveInHierarchy(); });
  return out;
}

void Scene::IndexName(SceneObject& object) {
  if (object.template_)
    return;
  // A new object has the highest serial and goes to the end. An older one indexed again, say
  // serial 5 into a list of 3 and 9, goes between them.
  auto& list = byName_[object.name_];
  // Keep creation order within one name.
  const auto at =
      std::upper_bound(list.begin(), list.end(), &object,
                       [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; });
  list.insert(at, &object);
}

// Looks the object up by its present name_, so it must run before that name changes.
void Scene::UnindexName(SceneObject& object) {
  const auto it = byName_.find(object.name_);
  if (it == byName_.end())
    return;
  std::erase(it->second, &object);
  if (it->second.empty())
    byName_.erase(it);
}

void Scene::RunStarts() {
  // Components enabled during these steps start next frame.
  std::vector<HandleId> pending;
  // Swapping leaves pendingStart_ empty for hooks to fill while this loop walks its own vector.
  pending.swap(pendingStart_);
  for (HandleId id : pending) {
    Component* c = ResolveComponent(id);
    if (!c)
      continue;
    // Cleared before the checks, so a component that is disabled now can be queued again by its
    // next Activate.
    c->startQueued_ = false;
    if (c->started_ || !c->live_)
      continue; // a disabled one starts when it is next enabled
    c->started_ = true;
    Guarded("OnStart", *c, &Component::OnStart);
  }
}

void Scene::RunUpdates() { RunStep("OnUpdate", updates_, &Component::OnUpdate); }

void Scene::RunLateUpdates() { RunStep("OnLateUpdate", lateUpdates_, &Component::OnLateUpdate); }

// OnDestroyed runs while the component is still attached and resolvable. Unlist reads the object
// and the component, so it has to precede the pool removal that deletes the component.
void Scene::DestroyNow(Component& c) {
  const HandleId id = c.id_;
  Deactivate(c);
  scheduler_.StopOwnedBy(id);
  if (c.created_)
    Guarded("OnDestroyed", c, &Component::OnDestroyed);
  SceneObject& object = *c.object_;
  std::erase(object.components_, &c);
  Unlist(c);
  componentPool_.Remove(id);
}

void Scene::DestroyNow(SceneObject& root) {
  // Collect the subtree first: the destroyed steps below may change the hierarchy.
  std::vector<HandleId> subtree;
  // Children are pushed in reverse so that they pop in order: for a root with children 1 and 2,
  // the subtree reads root, 1, everything below 1, then 2.
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->destroyRequested_ = true;
    subtree.push_back(o->id_);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(*it);
  }
  std::vector<HandleId> comps;
  for (HandleId oid : subtree)
    if (SceneObject* o = ResolveObject(oid))
      for (Component* c : o->components_)
        comps.push_back(c->id_);
  // Works in passes over the whole subtree: all components are disabled, then all get OnDestroyed,
  // and only then is anything freed. An OnDestroyed can therefore still reach its neighbours.
  for (HandleId cid : comps)
    if (Component* c = ResolveComponent(cid)) {
      // Keeps Activate from making the component live again if a hook enables it.
      c->destroyRequested_ = true;
      Deactivate(*c);
      scheduler_.StopOwnedBy(cid);
    }
  for (HandleId cid : comps)
    if (Component* c = ResolveComponent(cid); c && c->created_)
      Guarded("OnDestroyed", *c, &Component::OnDestroyed);
  if (SceneObject* r = ResolveObject(root.id_); r && r->parent_) {
    auto& list = r->parent_->children_;
    list.erase(std::find(list.begin(), list.end(), r));
    r->parent_ = nullptr;
  }
  // Components go before objects because Unlist, and possibly a destructor, still reads the owning
  // object.
  for (HandleId cid : comps)
    if (Component* c = ResolveComponent(cid)) {
      Unlist(*c);
      componentPool_.Remove(cid);
    }
  for (HandleId oid : subtree)
    if (SceneObject* o = ResolveObject(oid)) {
      UnindexName(*o);
      objects_.Remove(o->id_);
    }
}

void Scene::FlushDestroyed() {
  // Destroyed steps may ask for more destruction; carry it out in the same frame.
  while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
    std::vector<HandleId> comps;
    // Requests made by hooks go into the emptied member and are handled in the next round. An id
    // whose target has already gone, such as a component deleted along with its object, no longer
    // resolves and is skipped.
    comps.swap(pendingDestroyComponents_);
    for (HandleId id : comps)
      if (Component* c = ResolveComponent(id))
        DestroyNow(*c);
    std::vector<HandleId> objs;
    objs.swap(pendingDestroyObjects_);
    for (HandleId id : objs)
      if (SceneObject* o = ResolveObject(id))
        DestroyNow(*o);
  }
  // The walks of this frame are over: close the holes destruction left in the lists.
  CompactLists();
}

// Drops everything at once: destructors run, but OnDisable and OnDestroyed do not. Calling it
// again on an empty scene is harmless, as happens when the destructor follows an explicit Clear.
void Scene::Clear() {
  scheduler_.StopAll();
  pendingStart_.clear();
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  // The lists hold plain pointers and queries_ holds indexes into types_, so they are emptied
  // together, before the components are deleted.
  updates_ = {};
  lateUpdates_ = {};
  types_.clear();
  typeIds_.clear();
  queries_.clear();
  byName_.clear();
  watchers_.clear();
  // Components first: their destructors may still look at their objects.
  for (auto& slot : componentPool_.slots)
    slot.item.reset();
  for (auto& slot : objects_.slots)
    slot.item.reset();
  // Slots start from 0 again, but generations go on from the process-wide counter, so handles from
  // before do not match new items.
  componentPool_ = {};
  objects_ = {};
}

// Counts inactive objects too, but not templates; ComponentCount does include the components on
// templates.
size_t Scene::LiveObjectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.slots.begin(), objects_.slots.end(),
                    [](const auto& slot) { return slot.item && !slot.item->template_; }));
}

size_t Scene::ComponentCount() const {
  return static_cast<size_t>(std::count_if(componentPool_.slots.begin(), componentPool_.slots.end(),
                                           [](const auto& slot) { return slot.item != nullptr; }));
}

// Component members that need the scene.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  // On a template only the flag changes, and copies inherit it through Clone. Otherwise Activate
  // itself checks whether the object is active before OnEnable.
  if (!object_ || object_->template_)
    return;
  Scene& scene = *object_->scene_;
  if (enabled)
    scene.Activate(*this);
  else
    scene.Deactivate(*this);
}

RoutineRef Component::StartRoutine(Routine routine) {
  assert(object_ && !object_->template_);
  // The component's id is recorded as the owner, which is how StopOwnedBy finds the routine later.
  return object_->scene_->scheduler_.Start(id_, std::move(routine));
}

void Component::StopRoutine(const RoutineRef& ref) {
  if (object_)
    object_->scene_->scheduler_.Stop(ref);
}

void Component::StopAllRoutines() {
  if (object_)
    object_->scene_->scheduler_.StopOwnedBy(id_);
}

} // namespace engine
