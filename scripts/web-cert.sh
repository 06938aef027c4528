#!/usr/bin/env bash
# The certificates of the page served over https (WEB_HTTPS=1 ./orvalith.sh web), in FOLDER:
#   ca.pem, ca-key.pem   an authority of this machine's own, made once. A phone that has ca.pem
#                        installed as trusted takes the page as fully secure: it keeps an offline
#                        copy and installs it. Without it the phone warns, and once allowed the
#                        page plays, but a browser keeps no offline copy of a page whose
#                        certificate it does not trust.
#   cert.pem, key.pem    the server's, signed by that authority, for localhost, this machine's
#                        name and its addresses; made again when they change.
#   scripts/web-cert.sh FOLDER
set -euo pipefail
dir="${1:?usage: scripts/web-cert.sh FOLDER}"
mkdir -p "$dir"
host="$(hostname 2>/dev/null || echo localhost)"
san="DNS:localhost,DNS:$host,DNS:$host.local,IP:127.0.0.1,IP:::1"
for address in $(hostname -I 2>/dev/null || true); do san="$san,IP:$address"; done

if [ ! -f "$dir/ca.pem" ] || [ ! -f "$dir/ca-key.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Orvalith on $host" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$dir/ca-key.pem" -out "$dir/ca.pem" 2>/dev/null
  rm -f "$dir/cert.pem"
fi
if [ ! -f "$dir/cert.pem" ] || [ ! -f "$dir/key.pem" ] || [ "$(cat "$dir/names.txt" 2>/dev/null)" != "$san" ]; then
  openssl req -newkey rsa:2048 -nodes -subj "/CN=$host" -keyout "$dir/key.pem" -out "$dir/server.csr" 2>/dev/null
  # 397 days: browsers refuse server certificates that last longer.
  openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca-key.pem" -CAcreateserial -days 397 \
    -out "$dir/cert.pem" -extfile <(printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' "$san") 2>/dev/null
  rm -f "$dir/server.csr"
  echo "$san" > "$dir/names.txt"
fi
