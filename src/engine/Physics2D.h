#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

/// Trigger contacts between colliders of shown objects: every pair that overlaps and whose
/// layers meet hears OnTriggerEnter2D in the first frame, then OnTriggerStay2D every frame it
/// still overlaps. Both objects' behaviours are told.
class Physics2D {
 public:
  static constexpr int LayerCount = 32;

  Physics2D();
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const;

  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  /// Finds the contacts of this frame and tells the behaviours; called by the scene.
  void Step();
  size_t ContactCount() const { return contacts.size(); }

 private:
  struct Contact {
    Collider2D* a;
    Collider2D* b;
    friend bool operator==(const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }
    friend bool operator<(const Contact& x, const Contact& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
  };
  bool Usable(const Collider2D* c) const;

  uint32_t meets[LayerCount];
  std::vector<Collider2D*> colliders;
  std::vector<Contact> contacts;      // this frame's, in the order they were found
  std::vector<Contact> lastContacts;  // the frame before, sorted for look-up
};

}  // namespace engine
