// The base of all PDF objects, and the kinds that hold no other objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <utility>

namespace ostrel {

class CosArray;
class CosDocument;
class CosNumber;

/// The numbers appear in the message of a cast error.
enum class CosType : std::int32_t {
    Boolean = 1,
    Number,
    String,
    Name,
    Array,
    Dict,
    Stream,
    Null,
    IndirectRef,
};

class CosObj {
public:
    CosObj(const CosObj&) = delete;
    CosObj& operator=(const CosObj&) = delete;
    virtual ~CosObj() = default;

    /// Objects take their memory from CosDocument::memory, which frees it all at once: a large
    /// page tree is a million of them. Owning one means destroying it, before the document goes.
    static void* operator new(std::size_t size, std::pmr::memory_resource& memory) {
        return memory.allocate(size, alignof(double));
    }
    static void operator delete(void* /*object*/, std::pmr::memory_resource& /*memory*/) {}
    static void operator delete(void* /*object*/) {}

    virtual CosType GetType() const = 0;

    template <class T>
    bool Is() const {
        return GetType() == T::kType;
    }

    /// The object as a T, or the cast error.
    template <class T>
    T& As() {
        if (!Is<T>()) CastError(T::kType);
        return static_cast<T&>(*this);
    }

    CosArray& AsArray();
    CosNumber& AsNumber();

    [[noreturn]] void CastError(CosType expected) const;

    /// The object number if this is a whole indirect object, else 0.
    int id;
    /// Where its references lead.
    CosDocument* doc;

protected:
    CosObj(int object_id, CosDocument* document) : id(object_id), doc(document) {}
};

/// Gives a class its type code.
template <CosType Type>
class CosObjOfType : public CosObj {
public:
    static constexpr CosType kType = Type;

    CosObjOfType(int object_id, CosDocument* document) : CosObj(object_id, document) {}

    CosType GetType() const final { return Type; }
};

/// An object that is nothing but a value.
template <CosType Type, class Value>
class CosScalar : public CosObjOfType<Type> {
public:
    CosScalar(int object_id, CosDocument* document, Value initial)
        : CosObjOfType<Type>(object_id, document), value(std::move(initial)) {}

    Value value;
};

class CosBoolean final : public CosScalar<CosType::Boolean, bool> {
public:
    using CosScalar::CosScalar;
};

class CosNumber final : public CosScalar<CosType::Number, double> {
public:
    using CosScalar::CosScalar;

    /// The value truncated toward zero. Throws if 32 bits cannot hold it.
    int ToInt() const;
};

class CosString final : public CosScalar<CosType::String, std::string> {
public:
    using CosScalar::CosScalar;
};

class CosName final : public CosScalar<CosType::Name, std::string> {
public:
    using CosScalar::CosScalar;

    /// Without the slash.
    const std::string& GetValue() const { return value; }
};

class CosNull final : public CosObjOfType<CosType::Null> {
public:
    using CosObjOfType::CosObjOfType;
};

class CosIndirectRef final : public CosObjOfType<CosType::IndirectRef> {
public:
    CosIndirectRef(int object_id, CosDocument* document, int object_number, int generation)
        : CosObjOfType(object_id, document), objnum(object_number), gen(generation) {}

    int objnum;
    int gen;
};

}  // namespace ostrel
