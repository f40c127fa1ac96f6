#pragma once
// Process-wide services (messages, dialogs, progress) are reached through one accessor each;
// a test, or a batch program, puts its own implementation in place for a scope.
//
//   ui::ScriptedMessages scripted;                         // installs itself
//   ui::ServiceScope<ui::MessageService> scope(myService);  // or any implementation
//
// Each service type offers `static Service* install(Service*)`, which puts the given
// implementation in place (nullptr = the production one) and returns the one it replaced.
namespace ui {

template <class Service>
class ServiceScope {
 public:
  explicit ServiceScope(Service& service) : previous_(Service::install(&service)) {}
  ~ServiceScope() { Service::install(previous_); }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;

 private:
  Service* previous_;
};

}  // namespace ui
