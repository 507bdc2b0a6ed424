// Identity of engine objects: every game object and component has a slot in a registry, and
// references between them are weak, generation-checked handles (`Ref`) that read as empty once
// the object is gone. Nothing in the game holds an owning pointer to another object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

/// Slot table shared by all objects of one world. A slot's generation changes when its object
/// is freed, which is what makes old handles read as empty.
class Registry {
public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };

    /// Takes a free slot for `obj`; returns its index.
    uint32_t acquire(Object* obj);
    /// Frees the slot: every handle to it now reads as empty.
    void release(uint32_t index);
    Object* resolve(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    /// Reserves a slot now and fills it later (used by instantiate to map references first).
    uint32_t reserve() { return acquire(nullptr); }
    void fill(uint32_t index, Object* obj) { slots_[index].ptr = obj; }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// While an instantiate copies a tree, handles that point into the source tree are rewritten
/// to point into the copy. The mapping is active for the duration of the copy only.
struct CloneMap {
    Registry* registry = nullptr;
    // Source slot index -> slot index reserved for the copy.
    std::unordered_map<uint32_t, uint32_t> slots;

    static CloneMap* active();
    static void setActive(CloneMap* map);
    uint32_t remap(uint32_t index) const {
        auto it = slots.find(index);
        return it == slots.end() ? index : it->second;
    }
};

/// Base of everything that has identity in the world: game objects and components. The world
/// gives an object its slot when it adopts it; an object without a slot has no handles.
class Object {
public:
    Object() : serial_(nextSerial()) {}
    /// A copy has a new identity: no slot until the world adopts it, and a later serial.
    Object(const Object&) : serial_(nextSerial()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool registered() const { return registry_ != nullptr; }
    Registry& registry() const { return *registry_; }
    uint32_t slotIndex() const { return index_; }
    uint32_t slotGeneration() const { return registry_->generation(index_); }
    /// Creation order over the whole run; ties in draw order and update order break on it.
    uint64_t serial() const { return serial_; }

    static constexpr uint32_t kNoSlot = ~0u;

private:
    friend class World;
    static uint64_t nextSerial();
    /// Takes `index` (already reserved in `registry`) or a fresh slot when index is kNoSlot.
    void adopt(Registry& registry, uint32_t index);

    Registry* registry_ = nullptr;
    uint32_t index_ = kNoSlot;
    uint64_t serial_;
};

/// A weak handle. `get()` is null once the target has been freed (at the end of the frame in
/// which it was destroyed); until then the target is still readable.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p && p->registered()) {
            reg_ = &p->registry();
            index_ = p->slotIndex();
            gen_ = p->slotGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    Ref(const Ref& o) : reg_(o.reg_), index_(o.index_), gen_(o.gen_) { remapIfCloning(); }
    Ref& operator=(const Ref& o) = default;

    T* get() const { return reg_ ? static_cast<T*>(reg_->resolve(index_, gen_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    void remapIfCloning() {
        CloneMap* map = CloneMap::active();
        if (!map || map->registry != reg_ || !reg_) return;
        auto it = map->slots.find(index_);
        if (it == map->slots.end() || reg_->resolve(index_, gen_) == nullptr) return;
        index_ = it->second;
        gen_ = reg_->generation(index_);
    }

    Registry* reg_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
