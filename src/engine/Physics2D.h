#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

/// Trigger contacts between colliders of shown objects: every pair that overlaps and whose
/// layers meet hears OnTriggerEnter2D in the first frame, then OnTriggerStay2D every frame it
/// still overlaps. Both objects' behaviours are told.
///
/// Each step works out every collider's place in the world once, then tests only pairs of
/// layers that meet: a small group against the other one by one, larger ones by sort and sweep
/// along x, so the cost grows with the colliders and their overlaps rather than with all pairs.
/// Contacts are told in the order of the colliders' registration, as a test of all pairs would.
class Physics2D {
 public:
  static constexpr int LayerCount = 32;

  Physics2D();
  void SetLayersMeet(int a, int b, bool meet);
  bool LayersMeet(int a, int b) const;

  void Add(Collider2D* collider, bool shown);
  void Remove(Collider2D* collider);
  /// Whether the collider's object is shown and not being destroyed, as the scene tells it
  /// whenever that changes: a step passes over the others without reading them.
  void SetShown(Collider2D* collider, bool shown);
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
  /// A collider taking part in this step, with its world shape and box.
  struct Body {
    uint32_t index;  // in `colliders`
    Collider2D* collider;
    Collider2D::World world;
    float minX, maxX, minY, maxY;
  };
  bool Usable(const Collider2D* c) const;
  void FindPairs(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, bool same);
  void Test(const Body& a, const Body& b);

  uint32_t meets[LayerCount];
  std::vector<Collider2D*> colliders;
  std::vector<uint8_t> shownFlags;  // beside `colliders`: SetShown's last word
  std::vector<Contact> contacts;      // this frame's, in the order they were found
  std::vector<Contact> lastContacts;  // the frame before, sorted for look-up
  // Working lists of a step, kept between steps.
  std::vector<Body> bodies;
  std::array<std::vector<uint32_t>, LayerCount> byLayer;  // body numbers per layer
  std::vector<uint64_t> found;                            // pairs of collider indexes, lower first
  std::vector<uint32_t> order, activeA, activeB;
};

}  // namespace engine
