#pragma once
// An owning pointer whose copy owns a copy of the object, so that a structure owning its parts by
// pointer copies by value. Everything a unique_ptr offers stays as it is.
#include <cstddef>
#include <memory>
#include <utility>

namespace kvr {

template <typename T>
class DeepPtr : public std::unique_ptr<T> {
  public:
    using std::unique_ptr<T>::unique_ptr;
    DeepPtr() noexcept = default;
    DeepPtr(std::unique_ptr<T>&& p) noexcept : std::unique_ptr<T>(std::move(p)) {}
    DeepPtr(const DeepPtr& other) : std::unique_ptr<T>(other ? std::make_unique<T>(*other) : nullptr) {}
    DeepPtr(DeepPtr&&) noexcept = default;
    ~DeepPtr() = default;

    DeepPtr& operator=(const DeepPtr& other) {
        // The copy is made first: a copy that fails leaves this pointer as it was.
        if (this != &other) this->reset(other ? new T(*other) : nullptr);
        return *this;
    }
    DeepPtr& operator=(DeepPtr&&) noexcept = default;
    DeepPtr& operator=(std::unique_ptr<T>&& p) noexcept {
        std::unique_ptr<T>::operator=(std::move(p));
        return *this;
    }
    DeepPtr& operator=(std::nullptr_t) noexcept {
        this->reset();
        return *this;
    }
};

}  // namespace kvr
