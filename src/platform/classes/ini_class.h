#pragma once
// INIClass: the INI manager. Windows keep their position and size in its file under their procedure
// name; other settings are keys of named sections.
//
//   ini.Init(GLO.PATH_INI);
//   ini.Fetch("ExecRap", window);       // the window opens where it was closed last
//   ini.Update("ExecRap", window);      // on closing
//   ini.Fetch("Crystal", "Sciezka", "")
//
// A window's section holds XPos, YPos, Width and Height (the runtime's window units) and Maximize
// ("Tak"/"Nie"). An INI manager without a file name uses the installation's default profile file.
// One manager may be shared by all threads. A host may derive its own manager from this class.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kv::runtime {
class Window;
}

namespace kv::classes {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool maximized = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class INIClass {
 public:
  INIClass();
  virtual ~INIClass();
  INIClass(const INIClass&) = delete;
  INIClass& operator=(const INIClass&) = delete;

  // `nvType` and `nvDriver` choose other stores of the settings; 0 and 0 is the INI file.
  virtual void Init(std::string_view fileName, int nvType = 0, int nvDriver = 0);
  virtual void Kill();
  std::string FileName() const;

  virtual std::optional<std::string> TryFetch(std::string_view section, std::string_view key) const;
  std::string Fetch(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
  // False when the file cannot be written (the error status says why).
  virtual bool Update(std::string_view section, std::string_view key, std::string_view value);

  // A window's position and size under its procedure name; nullopt when none is stored or what is
  // stored is unusable (no size).
  virtual std::optional<WindowPlacement> FetchPlacement(std::string_view procedure) const;
  virtual bool UpdatePlacement(std::string_view procedure, const WindowPlacement& placement);
  // The window takes its stored position and size (nothing changes when none is stored).
  void Fetch(std::string_view procedure, runtime::Window& window) const;
  // Stores the window's position and size.
  bool Update(std::string_view procedure, const runtime::Window& window);

 private:
  mutable std::mutex mutex_;
  std::string file_;
};

}  // namespace kv::classes
