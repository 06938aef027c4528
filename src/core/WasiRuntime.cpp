// What the WebAssembly (wasm32-wasi) runtime lacks and the compiler's output calls. Nothing
// here is built for other targets.
#if defined(__wasi__)

extern "C" int __cxa_atexit(void (*destructor)(void*), void* object, void* dso);

// Destroys a thread_local object when its thread ends. The target's C++ runtime is built
// without threads and leaves this out; its one thread ends with the program, so the object
// goes with the statics.
extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* dso) {
  return __cxa_atexit(destructor, object, dso);
}

#endif
