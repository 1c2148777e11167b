#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;
class Component;

namespace detail {
// Shared between an object (or component) and every reference to it; the owner clears it when
// it goes, so references read as absent instead of dangling.
struct RefTarget {
  Object* object = nullptr;
  Component* component = nullptr;
};

// A scene makes and drops a target for every object and component it holds: their blocks
// come from slabs of many, and a dropped one is kept for the next, instead of each being a
// trip to the heap. The slabs stay for the life of the process (a reference may outlive
// everything else), reachable from here; any thread may make or drop a target.
class TargetBlocks {
 public:
  static constexpr size_t kSize = 48;
  static void* take() {
    Lock lock;
    if (!free_) add_slab();
    void* b = free_;
    free_ = *static_cast<void**>(b);
    return b;
  }
  static void give_back(void* b) {
    Lock lock;
    *static_cast<void**>(b) = free_;
    free_ = b;
  }

 private:
  static constexpr size_t kPerSlab = 64;
  static constexpr size_t kLink = 16;  // a slab's link to the one before, keeping blocks aligned
  static void add_slab() {
    char* slab = static_cast<char*>(::operator new(kLink + kPerSlab * kSize));
    *reinterpret_cast<void**>(slab) = slabs_;
    slabs_ = slab;
    // Handed out from the slab's start on.
    for (size_t i = kPerSlab; i-- > 0;) {
      void* b = slab + kLink + i * kSize;
      *static_cast<void**>(b) = free_;
      free_ = b;
    }
  }
  struct Lock {
    Lock() {
      while (busy_.test_and_set(std::memory_order_acquire)) {
      }
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock() { busy_.clear(std::memory_order_release); }
  };
  static inline void* free_ = nullptr;
  static inline void* slabs_ = nullptr;
  static inline std::atomic_flag busy_;
};

template <class T>
struct TargetAllocator {
  using value_type = T;
  TargetAllocator() = default;
  template <class U>
  TargetAllocator(const TargetAllocator<U>&) {}
  T* allocate(size_t n) {
    if constexpr (sizeof(T) <= TargetBlocks::kSize && alignof(T) <= alignof(std::max_align_t)) {
      if (n == 1) return static_cast<T*>(TargetBlocks::take());
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if constexpr (sizeof(T) <= TargetBlocks::kSize && alignof(T) <= alignof(std::max_align_t)) {
      if (n == 1) {
        TargetBlocks::give_back(p);
        return;
      }
    }
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const TargetAllocator<U>&) const {
    return true;
  }
};

inline std::shared_ptr<RefTarget> make_target() {
  return std::allocate_shared<RefTarget>(TargetAllocator<RefTarget>());
}

// While a clone copies its template's components, every reference made or copied is pointed
// at the copy when it points into the template's subtree. So a clone never keeps a reference
// into its template, whichever fields its component's author listed anywhere.
// The template's targets with their copies', sorted by the template's (a clone's handful of
// objects and components, looked up by halves).
class CloneMap {
 public:
  void clear() { entries_.clear(); }
  void add(const RefTarget* from, std::shared_ptr<RefTarget> to) {
    entries_.emplace_back(from, std::move(to));
  }
  // Once every entry is in, before the first look-up.
  void sort() {
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }
  // The copy of `from`, null when it is not the template's.
  const std::shared_ptr<RefTarget>* find(const RefTarget* from) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                               [](const Entry& e, const RefTarget* t) { return e.first < t; });
    return it != entries_.end() && it->first == from ? &it->second : nullptr;
  }

 private:
  using Entry = std::pair<const RefTarget*, std::shared_ptr<RefTarget>>;
  std::vector<Entry> entries_;
};
inline thread_local const CloneMap* g_cloning = nullptr;
inline std::shared_ptr<RefTarget> adopt(const std::shared_ptr<RefTarget>& t) {
  if (!g_cloning || !t) return t;
  const std::shared_ptr<RefTarget>* copy = g_cloning->find(t.get());
  return copy ? *copy : t;
}
}  // namespace detail

class RefVisitor;

class RefBase {
 public:
  bool alive() const { return target_ && (target_->object || target_->component); }
  explicit operator bool() const { return alive(); }

 protected:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<detail::RefTarget> t) : target_(std::move(t)) {}
  std::shared_ptr<detail::RefTarget> target_;
  friend class RefVisitor;
};

// A weak reference to an object or a component: get() is null once it has been destroyed
// (at the end of a frame, or with its scene).
template <class T>
class Ref : public RefBase {
  static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>,
                "Ref<T> refers to an Object or a component");

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {
    if (p) target_ = detail::adopt(p->ref_target());
  }
  Ref(const Ref& o) : RefBase(detail::adopt(o.target_)) {}
  Ref(Ref&& o) noexcept : RefBase(detail::adopt(o.target_)) { o.target_.reset(); }
  Ref& operator=(const Ref& o) {
    target_ = detail::adopt(o.target_);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      target_ = detail::adopt(o.target_);
      o.target_.reset();
    }
    return *this;
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}

  T* get() const {
    if (!target_) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return target_->object;
    } else {
      return static_cast<T*>(target_->component);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  Ref& operator=(T* p) { return *this = Ref(p); }
  Ref& operator=(std::nullptr_t) {
    target_.reset();
    return *this;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

// Cloning walks every component's references with one of these and redirects those that point
// into the copied subtree.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  template <class T>
  void operator()(Ref<T>& r) {
    visit(r);
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& r : refs)
      visit(r);
  }

 protected:
  virtual void visit(RefBase& r) = 0;
  static std::shared_ptr<detail::RefTarget>& target_of(RefBase& r) { return r.target_; }
};

}  // namespace engine
