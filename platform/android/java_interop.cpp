/*
 * Keeps a process-wide table of simulated Java classes and routes calls, field access and
 * construction from the handle types to them. The table fills itself on the first lookup or
 * removal, through the simulated device's installers. Handles reject null and unknown classes
 * here, then pass the request to the class or instance, whose base versions throw for names they
 * do not know. The table's lock is released before any class code runs, so that code may itself
 * look up or register classes.
 */
#include "platform/android/java_interop.h"

#include "engine/process_state.h"
#include "platform/simulated_device.h"

namespace platform::android {
namespace {

struct Runtime {
  std::mutex mutex;
  bool installed = false;
  std::map<std::string, std::shared_ptr<JavaClass>> classes;
};
Runtime& TheRuntime() {
  static Runtime runtime;
  return runtime;
}

// Fills an empty runtime with the simulated device's classes. Called with the lock not held, since the
// installers register classes themselves.
void EnsureInstalled() {
  {
    std::lock_guard lock(TheRuntime().mutex);
    if (TheRuntime().installed) return;
    // Set before the installers run: their registrations and lookups then find the flag up and do
    // not start a second install.
    TheRuntime().installed = true;
  }
  SimulatedDevice::InstallClasses();
}

// The next lookup installs the classes afresh; handles that already hold a class or object keep
// it.
engine::ProcessState::Registrar reset("platform::JavaRuntime", [] {
  std::lock_guard lock(TheRuntime().mutex);
  TheRuntime().classes.clear();
  TheRuntime().installed = false;
}, 100);

}  // namespace

JavaValue ToJava(const AndroidJavaObject& v) {
  if (v.IsNull()) return {};
  return v.instance();
}

void ThrowNoSuchMethod(const std::string& className, const std::string& method) {
  throw JavaException("java.lang.NoSuchMethodError", "no method " + method + " in " + className);
}

JavaValue JavaInstance::Call(const std::string& method, const JavaArgs&) { ThrowNoSuchMethod(class_name_, method); }

JavaValue JavaInstance::GetField(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(name);
  if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError", "no field " + name + " in " + class_name_);
  return it->second;
}

void JavaInstance::SetField(const std::string& name, const JavaValue& value) {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(name);
  if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError", "no field " + name + " in " + class_name_);
  // Types are compared by variant index, so an int64_t (3) is refused for a field holding an
  // int32_t (2), and null (0) is refused once a typed value is there. A field holding null takes
  // any type, and that type then binds later writes.
  if (it->second.index() != value.index() && !std::holds_alternative<std::monostate>(it->second))
    throw JavaException("java.lang.IllegalArgumentException", "field " + name + " of " + class_name_ + " has another type");
  it->second = value;
}

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs&) { ThrowNoSuchMethod("class", method); }

JavaValue JavaClass::GetStatic(const std::string& field) {
  throw JavaException("java.lang.NoSuchFieldError", "no static field " + field);
}

std::shared_ptr<JavaInstance> JavaClass::Construct(const std::string& className, const JavaArgs& args) {
  if (!args.empty()) ThrowNoSuchMethod(className, "<init> with " + std::to_string(args.size()) + " arguments");
  // Each object gets its own copy of the declared fields, so writes to one do not show in another.
  return std::make_shared<JavaInstance>(className, declared_fields_);
}

void JavaRuntime::RegisterClass(const std::string& name, std::shared_ptr<JavaClass> javaClass) {
  std::lock_guard lock(TheRuntime().mutex);
  // Marks the table as installed even when it was empty, so registering a class before any lookup
  // keeps the device's own classes from being installed automatically.
  TheRuntime().installed = true;
  TheRuntime().classes[name] = std::move(javaClass);
}

void JavaRuntime::UnregisterClass(const std::string& name) {
  // Without this, a removal from an empty table would do nothing and the next lookup would install
  // the class after all.
  EnsureInstalled();
  std::lock_guard lock(TheRuntime().mutex);
  TheRuntime().classes.erase(name);
}

std::shared_ptr<JavaClass> JavaRuntime::FindClass(const std::string& name) {
  EnsureInstalled();
  std::lock_guard lock(TheRuntime().mutex);
  auto it = TheRuntime().classes.find(name);
  return it == TheRuntime().classes.end() ? nullptr : it->second;
}

void JavaRuntime::RegisterDataClass(const std::string& name, std::map<std::string, JavaValue> fields) {
  auto c = std::make_shared<JavaClass>();
  c->declared_fields_ = std::move(fields);
  RegisterClass(name, std::move(c));
}

std::shared_ptr<JavaInstance> AndroidJavaObject::Construct(const std::string& className, const JavaArgs& args) {
  auto c = JavaRuntime::FindClass(className);
  if (!c) throw JavaException("java.lang.ClassNotFoundException", className);
  return c->Construct(className, args);
}

JavaValue AndroidJavaObject::CallRaw(const std::string& method, const JavaArgs& args) const {
  if (!instance_) throw JavaException("java.lang.NullPointerException", "call of " + method + " on null");
  return instance_->Call(method, args);
}

JavaValue AndroidJavaObject::CallStaticRaw(const std::string& method, const JavaArgs& args) const {
  if (!instance_) throw JavaException("java.lang.NullPointerException", "static call of " + method + " on null");
  // Looked up by name at each call, so an object outliving its class's removal throws here.
  auto c = JavaRuntime::FindClass(instance_->className());
  if (!c) throw JavaException("java.lang.ClassNotFoundException", instance_->className());
  return c->CallStatic(method, args);
}

JavaValue AndroidJavaObject::GetRaw(const std::string& field) const {
  if (!instance_) throw JavaException("java.lang.NullPointerException", "field " + field + " of null");
  return instance_->GetField(field);
}

void AndroidJavaObject::SetRaw(const std::string& field, const JavaValue& value) const {
  if (!instance_) throw JavaException("java.lang.NullPointerException", "field " + field + " of null");
  instance_->SetField(field, value);
}

AndroidJavaClass::AndroidJavaClass(const std::string& className) : name_(className) {
  // The handle keeps the class itself, so it goes on working after the name is unregistered or
  // replaced.
  class_ = JavaRuntime::FindClass(className);
  if (!class_) throw JavaException("java.lang.ClassNotFoundException", className);
}

JavaValue AndroidJavaProxy::Invoke(const std::string& method, const JavaArgs&) {
  ThrowNoSuchMethod(java_interface_, method);
}

}  // namespace platform::android
