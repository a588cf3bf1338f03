#pragma once
// Object: what GameObject and Component share, a handle that Ref<T> reads.
// Destroying an object releases its handle at once, so every Ref to it reads none
// from then on, while the memory itself lives on until the end of the frame.
#include <cstdint>

namespace engine {

struct ObjectHandle {
    std::uint32_t index = 0;  // 0 = no object
    std::uint32_t generation = 0;
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return handle_.index != 0; }
    ObjectHandle Handle() const { return handle_; }

protected:
    void ReleaseHandle();  // the object is dead from here on

private:
    ObjectHandle handle_;
};

namespace detail {
Object* Resolve(ObjectHandle handle);  // none when the object is dead
}

}  // namespace engine
