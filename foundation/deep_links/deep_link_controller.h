#pragma once

#include <any>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Pipwick::DeepLinking {

/// The declaration of a controller: the scheme and authority whose links it serves. Two declarations are
/// equal when both texts are equal, exactly.
struct DLControllerAttribute {
  std::string scheme = "enginedl";
  std::string authority;
  bool operator==(const DLControllerAttribute& o) const { return scheme == o.scheme && authority == o.authority; }
};

struct DLControllerAttributeHash {
  size_t operator()(const DLControllerAttribute& a) const {
    return std::hash<std::string>{}(a.scheme) + std::hash<std::string>{}(a.authority);
  }
};

/// The declaration of a route method: its route (empty when not given).
struct DLRouteAttribute {
  std::string route;
};

/// Member names of an enumeration that route parameters may use. Specialise for each enumeration a route
/// takes: `static constexpr const char* name` and `static std::vector<std::pair<std::string_view, E>> members()`.
/// Without one, only the members' numbers are accepted.
template <class E>
struct DeepLinkEnum;

/// One parameter of a route method: its name and its type's name, and how a query text becomes its value.
struct RouteParameter {
  std::string name;
  std::string typeName;
  /// Converts a decoded query text; on failure, `error` gets the reason and the result is empty.
  std::function<std::any(const std::string& text, std::string& error)> convert;
  /// The value of a parameter that the query does not give, or whose text does not convert.
  std::function<std::any()> empty;
};

class IDeepLinkController;

/// One route method as its controller declared it. Only declared methods can be reached by a link.
struct RouteMethod {
  std::string name;
  DLRouteAttribute route_attribute;
  std::vector<RouteParameter> parameters;
  std::function<void(IDeepLinkController*, std::vector<std::any>&)> invoke;
};

/// What a controller fills at registration: its route methods in the order it lists them.
class RouteTable {
 public:
  /// Declares `method` as the route `route`, binding its parameters to the query names given, in order.
  /// Parameter types: text, numbers, bool, enumerations, `std::optional` of those (empty when absent) and
  /// `std::vector` of those (split at ";").
  template <class C, class... P>
  void Add(std::string route, std::string methodName, void (C::*method)(P...), std::vector<std::string> names);

  const std::vector<RouteMethod>& methods() const { return methods_; }

 private:
  template <class C, class... P, size_t... I>
  static void Call(C* controller, void (C::*method)(P...), std::vector<std::any>& args, std::index_sequence<I...>) {
    (controller->*method)(std::any_cast<std::decay_t<P>&>(args[I])...);
  }
  std::vector<RouteMethod> methods_;
};

/// A controller of deep links: an object that declares a scheme and authority and its route methods.
class IDeepLinkController {
 public:
  virtual ~IDeepLinkController() = default;
  /// The controller's declaration; nullopt when the class declares none.
  virtual std::optional<DLControllerAttribute> ControllerAttribute() const = 0;
  virtual void DeclareRoutes(RouteTable& routes) = 0;
  /// The controller's type name, for log lines.
  virtual std::string TypeName() const = 0;
};

// Conversion of query texts, independent of the device's culture.
namespace convert {

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

template <class T>
struct Traits;

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Traits<T> {
  static std::string Name() { return std::is_same_v<T, int> ? "int" : std::is_same_v<T, long> ? "long" : "integer"; }
  static bool Parse(const std::string& text, T& out, std::string& error) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec == std::errc::result_out_of_range) {
      error = "Value was either too large or too small for " + Name() + ".";
      return false;
    }
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
      error = "Input string was not in a correct format.";
      return false;
    }
    return true;
  }
};

template <class T>
  requires std::is_floating_point_v<T>
struct Traits<T> {
  static std::string Name() { return std::is_same_v<T, float> ? "float" : "double"; }
  static bool Parse(const std::string& text, T& out, std::string& error) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
      error = "Input string was not in a correct format.";
      return false;
    }
    return true;
  }
};

template <>
struct Traits<bool> {
  static std::string Name() { return "bool"; }
  static bool Parse(const std::string& text, bool& out, std::string& error) {
    std::string lower(Trim(text));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true" || lower == "false") {
      out = lower == "true";
      return true;
    }
    error = "String '" + text + "' was not recognized as a valid Boolean.";
    return false;
  }
};

template <>
struct Traits<std::string> {
  static std::string Name() { return "string"; }
  static bool Parse(const std::string& text, std::string& out, std::string&) {
    out = text;
    return true;
  }
};

template <class E>
concept NamedEnum = requires { DeepLinkEnum<E>::members(); };

template <class E>
  requires std::is_enum_v<E>
struct Traits<E> {
  static std::string Name() {
    if constexpr (NamedEnum<E>) {
      return DeepLinkEnum<E>::name;
    } else {
      return "enum";
    }
  }
  static bool Parse(const std::string& text, E& out, std::string& error) {
    std::string_view s = Trim(text);
    if constexpr (NamedEnum<E>) {
      for (auto& [name, value] : DeepLinkEnum<E>::members())
        if (name == s) {
          out = value;
          return true;
        }
    }
    using U = std::underlying_type_t<E>;
    U number{};
    std::string ignored;
    if (Traits<U>::Parse(std::string(s), number, ignored)) {
      if constexpr (NamedEnum<E>) {
        for (auto& [name, value] : DeepLinkEnum<E>::members())
          if (static_cast<U>(value) == number) {
            out = value;
            return true;
          }
      } else {
        out = static_cast<E>(number);
        return true;
      }
    }
    error = "Requested value '" + text + "' was not found.";
    return false;
  }
};

template <class T>
struct Traits<std::optional<T>> {
  static std::string Name() { return Traits<T>::Name() + "?"; }
  static bool Parse(const std::string& text, std::optional<T>& out, std::string& error) {
    T value{};
    if (!Traits<T>::Parse(text, value, error)) return false;
    out = std::move(value);
    return true;
  }
};

template <class T>
struct Traits<std::vector<T>> {
  static std::string Name() { return Traits<T>::Name() + "[]"; }
  static bool Parse(const std::string& text, std::vector<T>& out, std::string& error) {
    std::vector<T> items;
    size_t start = 0;
    for (;;) {
      size_t end = text.find(';', start);
      T item{};
      if (!Traits<T>::Parse(text.substr(start, end == std::string::npos ? std::string::npos : end - start), item,
                            error))
        return false;
      items.push_back(std::move(item));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    out = std::move(items);
    return true;
  }
};

}  // namespace convert

template <class C, class... P>
void RouteTable::Add(std::string route, std::string methodName, void (C::*method)(P...),
                     std::vector<std::string> names) {
  static_assert(std::is_base_of_v<IDeepLinkController, C>, "route methods belong to a controller");
  RouteMethod m;
  m.name = std::move(methodName);
  m.route_attribute.route = std::move(route);
  size_t index = 0;
  auto addParameter = [&]<class T>(std::type_identity<T>) {
    using V = std::decay_t<T>;
    RouteParameter p;
    p.name = index < names.size() ? names[index] : "arg" + std::to_string(index);
    p.typeName = convert::Traits<V>::Name();
    p.convert = [](const std::string& text, std::string& error) -> std::any {
      V value{};
      if (!convert::Traits<V>::Parse(text, value, error)) return {};
      return value;
    };
    p.empty = [] { return std::any(V{}); };
    m.parameters.push_back(std::move(p));
    ++index;
  };
  (addParameter(std::type_identity<P>{}), ...);
  (void)addParameter;
  m.invoke = [method](IDeepLinkController* controller, std::vector<std::any>& args) {
    Call(static_cast<C*>(controller), method, args, std::index_sequence_for<P...>{});
  };
  methods_.push_back(std::move(m));
}

}  // namespace Pipwick::DeepLinking
