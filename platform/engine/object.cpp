/*
 * Gives objects registry slots on adoption and takes them back on destruction, reusing the most
 * recently freed index first.
 */
#include "platform/engine/object.h"

namespace engine {

namespace {
thread_local CloneMap* g_activeClone = nullptr;
}

uint32_t Registry::acquire(Object* obj) {
    if (!free_.empty()) {
        uint32_t index = free_.back();
        free_.pop_back();
        // The generation stays as release left it: after one free it is 2, so handles holding 1
        // stay empty.
        slots_[index].ptr = obj;
        return index;
    }
    slots_.push_back({obj, 1});
    return static_cast<uint32_t>(slots_.size() - 1);
}

void Registry::release(uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    ++s.generation;
    free_.push_back(index);
}

CloneMap* CloneMap::active() {
    return g_activeClone;
}
void CloneMap::setActive(CloneMap* map) {
    g_activeClone = map;
}

uint64_t Object::nextSerial() {
    static uint64_t counter = 0;
    return ++counter;
}

void Object::adopt(Registry& registry, uint32_t index) {
    registry_ = &registry;
    if (index == kNoSlot) {
        index_ = registry.acquire(this);
    } else {
        index_ = index;
        // Filling keeps the generation, so handles already remapped to the reserved slot now
        // resolve.
        registry.fill(index, this);
    }
}

Object::~Object() {
    // The registry must outlive every object it adopted.
    if (registry_) registry_->release(index_);
}

}  // namespace engine
