// The configuration document as a host answers it: any bytes applied as a downloaded document (read, A/B
// assignment, the gate), and turned into the cached XML companion.
#include "foundation/app_config.h"
#include "fuzz/fuzz_process.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = pawlings_fuzz::Text(data, size);
  pawlings_fuzz::FreshProcess(false);
  // A refused document ends the run of sources at once instead of trying the next host and the copies.
  Pipwick::AppConfig::app_config_fail_counter = Pipwick::AppConfig::MAX_APP_CONFIG_LOAD_FAILS;
  bool applied = Pipwick::AppConfig::InitData(text);
  if (applied != (Pipwick::AppConfig::state == Pipwick::AppConfig::STATE_LOADED))
    pawlings_fuzz::Fail("an applied document must open the gate, a refused one must fail the load");
  if (applied && !Pipwick::AppConfig::settings) pawlings_fuzz::Fail("an applied document left no settings");
  std::string xml = Pipwick::AppConfig::GenerateAppConfigXML(text);
  if (applied && xml.empty()) pawlings_fuzz::Fail("an applied document has no XML companion");
  return 0;
}
