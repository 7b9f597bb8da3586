#pragma once
// Objects and components given to Destroy(): destroyed in the frame's
// cleanup, in the order asked (one asked meanwhile goes in the same pass).
#include <memory>
#include <vector>

namespace engine {

class Lifecycle;
class Object;

class DestroyQueue {
public:
    void Add(Object& obj);
    void Flush(Lifecycle& life);
    bool Empty() const { return queue_.empty(); }

private:
    std::vector<std::weak_ptr<Object>> queue_;
};

}  // namespace engine
