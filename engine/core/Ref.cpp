/*
 * Gives each Entity a slot index and a generation when it is constructed, and frees the slot when
 * it is destroyed. A lookup succeeds only while the slot still holds the generation asked for, so
 * a slot can be reused without old handles reaching the new occupant.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
SlotSpan slotSpan;
}  // namespace detail

namespace {
using detail::Slot;
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used
    std::vector<uint32_t> free;
    uint32_t nextGen = 1;  // never reset, so a stale handle never matches a new target
};
SlotTable& Table() {
    static SlotTable t;
    return t;
}
}  // namespace

Entity::Entity() {
    auto& t = Table();
    if (!t.free.empty()) {
        slotIndex_ = t.free.back();
        t.free.pop_back();
    } else {
        slotIndex_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growing may move the vector's storage, and FindSlot reads through this copy of its
        // address. Reusing a freed slot moves nothing, so only this branch updates it.
        detail::slotSpan = {t.slots.data(), static_cast<uint32_t>(t.slots.size())};
    }
    slotGen_ = t.nextGen++;
    // Generation 0 marks an unset handle, so the counter skips it on wrapping.
    if (t.nextGen == 0) t.nextGen = 1;
    t.slots[slotIndex_] = Slot{this, slotGen_};
}

Entity::~Entity() {
    auto& t = Table();
    t.slots[slotIndex_] = Slot{};
    t.free.push_back(slotIndex_);
}

namespace detail {
Entity* LookupSlot(uint32_t index, uint32_t gen) {
    auto& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.gen == gen ? s.ptr : nullptr;
}

void ThrowMissing(const char* typeName) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
    throw MissingReference(std::string("missing reference: a ") + (status == 0 && name ? name.get() : typeName) +
                           " that is unset or destroyed was used");
}
}  // namespace detail

}  // namespace engine
