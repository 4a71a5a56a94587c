#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Android Java interop as the game reaches the maker's native libraries: static calls on named Java
// classes (also made through an instance of the class), Java objects made with a constructor and their
// public fields set, Java interfaces implemented on this side as listener proxies, and answers sent as
// text messages to named scene objects (engine::Messages::Post).
//
// The Java side is simulated in this process: a simulated library registers its classes with
// `JavaRuntime`, and the game's code calls them through `AndroidJavaClass` and `AndroidJavaObject` exactly
// as it would call the real ones. A missing class, method or field throws `JavaException`, as the interop
// layer of an engine does.
namespace platform::android {

class JavaInstance;
class AndroidJavaProxy;

/// A handle to a Java object; empty (null) by default.
class AndroidJavaObject;

/// What crosses the bridge: null, the Java primitive types used here, text, objects and proxies.
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string,
                               std::shared_ptr<JavaInstance>, std::shared_ptr<AndroidJavaProxy>>;
using JavaArgs = std::vector<JavaValue>;

/// A Java exception that reached this side ("java.lang.ClassNotFoundException: ...").
class JavaException : public std::runtime_error {
 public:
  JavaException(std::string javaClass, const std::string& message)
      : std::runtime_error(javaClass + ": " + message), java_class_(std::move(javaClass)) {}
  const std::string& javaClass() const { return java_class_; }

 private:
  std::string java_class_;
};

/// One object of the simulated Java side. Its public fields are typed by the value they were declared
/// with; setting a field of another type, or one that was never declared, throws.
class JavaInstance : public std::enable_shared_from_this<JavaInstance> {
 public:
  explicit JavaInstance(std::string className, std::map<std::string, JavaValue> fields = {})
      : class_name_(std::move(className)), fields_(std::move(fields)) {}
  virtual ~JavaInstance() = default;

  const std::string& className() const { return class_name_; }
  /// An instance method; the default has none.
  virtual JavaValue Call(const std::string& method, const JavaArgs& args);

  JavaValue GetField(const std::string& name) const;
  void SetField(const std::string& name, const JavaValue& value);

 private:
  std::string class_name_;
  mutable std::mutex mutex_;
  std::map<std::string, JavaValue> fields_;
};

/// One class of the simulated Java side: its static methods and fields and its constructor.
class JavaClass {
 public:
  virtual ~JavaClass() = default;
  virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args);
  virtual JavaValue GetStatic(const std::string& field);
  /// The default constructor makes an object with the class's declared fields and no methods.
  virtual std::shared_ptr<JavaInstance> Construct(const std::string& className, const JavaArgs& args);

 protected:
  /// Fields (with their default values) of objects made by the default constructor.
  std::map<std::string, JavaValue> declared_fields_;
  friend class JavaRuntime;
};

/// The classes present on the simulated device, by fully qualified name.
class JavaRuntime {
 public:
  static void RegisterClass(const std::string& name, std::shared_ptr<JavaClass> javaClass);
  /// Removes a class, as on a device where the library is not installed.
  static void UnregisterClass(const std::string& name);
  /// The class, or nullptr when the device has none of that name.
  static std::shared_ptr<JavaClass> FindClass(const std::string& name);
  /// A plain data class whose objects carry the given public fields.
  static void RegisterDataClass(const std::string& name, std::map<std::string, JavaValue> fields);
};

/// Turns what the game passes into a bridge value.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int32_t v) { return v; }
inline JavaValue ToJava(int64_t v) { return v; }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const char* v) { return v ? JavaValue(std::string(v)) : JavaValue(); }
inline JavaValue ToJava(const std::string& v) { return v; }
inline JavaValue ToJava(const std::optional<std::string>& v) { return v ? JavaValue(*v) : JavaValue(); }
inline JavaValue ToJava(std::nullptr_t) { return {}; }
JavaValue ToJava(const AndroidJavaObject& v);
template <class P, std::enable_if_t<std::is_base_of_v<AndroidJavaProxy, P>, int> = 0>
JavaValue ToJava(const std::shared_ptr<P>& proxy) {
  return std::static_pointer_cast<AndroidJavaProxy>(proxy);
}

/// Reads a bridge value as the type the game expects; a value of another type throws
/// "java.lang.ClassCastException". Text read as `std::string` gives an empty text for null; read as
/// `std::optional<std::string>` it gives nullopt.
template <class R>
R FromJava(const JavaValue& v);

class AndroidJavaObject {
 public:
  AndroidJavaObject() = default;
  explicit AndroidJavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}
  /// Makes a Java object of the class with the constructor taking these arguments.
  template <class... A>
  explicit AndroidJavaObject(const std::string& className, A&&... args)
      : instance_(Construct(className, {ToJava(std::forward<A>(args))...})) {}

  bool IsNull() const { return instance_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  const std::shared_ptr<JavaInstance>& instance() const { return instance_; }
  std::string className() const { return instance_ ? instance_->className() : std::string(); }

  template <class R = void, class... A>
  R Call(const std::string& method, A&&... args) const {
    return Result<R>(CallRaw(method, {ToJava(std::forward<A>(args))...}));
  }
  /// A static method of the object's class, called through the object.
  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    return Result<R>(CallStaticRaw(method, {ToJava(std::forward<A>(args))...}));
  }
  template <class T>
  T Get(const std::string& field) const {
    return FromJava<T>(GetRaw(field));
  }
  template <class T>
  void Set(const std::string& field, T&& value) const {
    SetRaw(field, ToJava(std::forward<T>(value)));
  }

  JavaValue CallRaw(const std::string& method, const JavaArgs& args) const;
  JavaValue CallStaticRaw(const std::string& method, const JavaArgs& args) const;
  JavaValue GetRaw(const std::string& field) const;
  void SetRaw(const std::string& field, const JavaValue& value) const;

 private:
  static std::shared_ptr<JavaInstance> Construct(const std::string& className, const JavaArgs& args);
  template <class R>
  static R Result(const JavaValue& v) {
    if constexpr (std::is_void_v<R>) {
      (void)v;
    } else {
      return FromJava<R>(v);
    }
  }
  std::shared_ptr<JavaInstance> instance_;
};

/// A handle to a Java class by name; throws "java.lang.ClassNotFoundException" when the device has none.
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(const std::string& className);
  const std::string& className() const { return name_; }

  template <class R = void, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    JavaValue v = class_->CallStatic(method, {ToJava(std::forward<A>(args))...});
    if constexpr (std::is_void_v<R>) {
      (void)v;
    } else {
      return FromJava<R>(v);
    }
  }
  template <class T>
  T GetStatic(const std::string& field) const {
    return FromJava<T>(class_->GetStatic(field));
  }

 private:
  std::string name_;
  std::shared_ptr<JavaClass> class_;
};

/// A Java interface implemented on this side. The Java library calls `Invoke` from a thread of its own,
/// with the interface method's name and arguments.
class AndroidJavaProxy {
 public:
  explicit AndroidJavaProxy(std::string javaInterface) : java_interface_(std::move(javaInterface)) {}
  virtual ~AndroidJavaProxy() = default;
  const std::string& javaInterface() const { return java_interface_; }
  /// The default throws "java.lang.NoSuchMethodError".
  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

 private:
  std::string java_interface_;
};

/// Throws the exception the Java side raises for a method that does not exist.
[[noreturn]] void ThrowNoSuchMethod(const std::string& className, const std::string& method);

/// Helpers for simulated classes reading their arguments: the argument at `index` as `T`; a missing one,
/// or one of another type, throws "java.lang.IllegalArgumentException".
template <class T>
T Arg(const JavaArgs& args, size_t index, const std::string& method);

template <class R>
R FromJava(const JavaValue& v) {
  if constexpr (std::is_same_v<R, JavaValue>) {
    return v;
  } else if constexpr (std::is_same_v<R, std::string>) {
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (auto* s = std::get_if<std::string>(&v)) return *s;
  } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
    if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
  } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
    if (std::holds_alternative<std::monostate>(v)) return AndroidJavaObject();
    if (auto* o = std::get_if<std::shared_ptr<JavaInstance>>(&v)) return AndroidJavaObject(*o);
  } else if constexpr (std::is_same_v<R, std::shared_ptr<AndroidJavaProxy>>) {
    if (std::holds_alternative<std::monostate>(v)) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&v)) return *p;
  } else {
    if (auto* p = std::get_if<R>(&v)) return *p;
  }
  throw JavaException("java.lang.ClassCastException", "unexpected value type");
}

template <class T>
T Arg(const JavaArgs& args, size_t index, const std::string& method) {
  if (index >= args.size())
    throw JavaException("java.lang.IllegalArgumentException", method + ": missing argument " + std::to_string(index));
  try {
    return FromJava<T>(args[index]);
  } catch (const JavaException&) {
    throw JavaException("java.lang.IllegalArgumentException",
                        method + ": argument " + std::to_string(index) + " has the wrong type");
  }
}

}  // namespace platform::android
