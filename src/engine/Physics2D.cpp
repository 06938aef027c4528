#include "engine/Physics2D.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Collider2D.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

template <class Hook>
void Tell(Collider2D& self, Collider2D& other, Hook hook) {
  SceneObject* o = self.GetObject();
  for (size_t i = 0; i < o->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(o->ComponentAt(i)); b && b->IsActiveAndEnabled()) hook(*b, other);
}

}  // namespace

Physics2D::Physics2D() {
  for (auto& m : meets) m = 0xffffffffu;
  colliders.reserve(256);
  contacts.reserve(256);
  lastContacts.reserve(256);
}

void Physics2D::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return;
  if (meet) { meets[a] |= 1u << b; meets[b] |= 1u << a; }
  else { meets[a] &= ~(1u << b); meets[b] &= ~(1u << a); }
}

bool Physics2D::LayersMeet(int a, int b) const {
  if (a < 0 || b < 0 || a >= LayerCount || b >= LayerCount) return false;
  return (meets[a] >> b) & 1u;
}

void Physics2D::Add(Collider2D* c) { colliders.push_back(c); }

void Physics2D::Remove(Collider2D* c) {
  colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
  auto involves = [c](const Contact& k) { return k.a == c || k.b == c; };
  contacts.erase(std::remove_if(contacts.begin(), contacts.end(), involves), contacts.end());
  lastContacts.erase(std::remove_if(lastContacts.begin(), lastContacts.end(), involves), lastContacts.end());
}

bool Physics2D::Usable(const Collider2D* c) const {
  return c->enabled && c->GetObject()->ActiveInHierarchy() && !c->GetObject()->IsDestroyed();
}

void Physics2D::Step() {
  contacts.clear();
  const size_t n = colliders.size();
  for (size_t i = 0; i < n; ++i) {
    Collider2D* a = colliders[i];
    if (!Usable(a)) continue;
    for (size_t j = i + 1; j < n; ++j) {
      Collider2D* b = colliders[j];
      if (!Usable(b) || !LayersMeet(a->layer, b->layer) || a->GetObject() == b->GetObject()) continue;
      if (a->Overlaps(*b)) contacts.push_back({a, b});
    }
  }
  // Both sides of a contact hear it, even when the first one's hook hides its own object (a
  // shot going back to its pool); a side hidden or destroyed before its turn hears nothing.
  const size_t found = contacts.size();
  for (size_t k = 0; k < found && k < contacts.size(); ++k) {
    const Contact c = contacts[k];
    const bool stay = std::binary_search(lastContacts.begin(), lastContacts.end(), c);
    if (stay) {
      if (Usable(c.a)) Tell(*c.a, *c.b, [](Behaviour& h, Collider2D& o) { h.OnTriggerStay2D(o); });
      if (Usable(c.b)) Tell(*c.b, *c.a, [](Behaviour& h, Collider2D& o) { h.OnTriggerStay2D(o); });
    } else {
      if (Usable(c.a)) Tell(*c.a, *c.b, [](Behaviour& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
      if (Usable(c.b)) Tell(*c.b, *c.a, [](Behaviour& h, Collider2D& o) { h.OnTriggerEnter2D(o); });
    }
  }
  lastContacts.assign(contacts.begin(), contacts.end());
  std::sort(lastContacts.begin(), lastContacts.end());
}

}  // namespace engine
