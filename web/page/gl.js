// Draws the module's frames with WebGL2: the command words and vertices of
// src/backend/web/DrawBuffer.h, read in place in the module's memory. Textures are made when
// the module hands over their pixels and deleted when it says so; a frame is a few draws of
// triangles, each with one texture inside one clip, blended in premultiplied alpha.
// Without a GPU the browser's fill rate limits, most of it sampling: Mode says what is drawn at
// its texture's own size (sampled nearest, the same pixels) and what is wholly opaque (written
// unblended).
const Op = { Frame: 1, Upload: 2, Drop: 3, Fill: 4, Clip: 5, Draw: 6, Mode: 7 };
const Opaque = 1, Exact = 2;
const Straight = 0;
const VertexBytes = 20;  // x, y, u, v as floats; the tint as four bytes

const VertexShader = `#version 300 es
in vec2 position;
in vec2 uv;
in vec4 tint;
uniform vec2 size;
out vec2 vUv;
out vec4 vTint;
void main() {
  vUv = uv;
  vTint = tint;
  gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
}`;
const FragmentShader = `#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vTint;
uniform sampler2D picture;
out vec4 color;
void main() { color = texture(picture, vUv) * vTint; }`;

export class GlPresenter {
  // A presenter on the canvas, or null when the browser gives it no WebGL2.
  static create(canvas, onLost) {
    let gl = null;
    try {
      gl = canvas.getContext('webgl2', { alpha: false, antialias: false, depth: false, stencil: false,
        premultipliedAlpha: true, preserveDrawingBuffer: false });
    } catch (_) { gl = null; }
    return gl ? new GlPresenter(canvas, gl, onLost) : null;
  }

  constructor(canvas, gl, onLost) {
    this.canvas = canvas;
    this.gl = gl;
    this.lost = false;
    canvas.addEventListener('webglcontextlost', (e) => { e.preventDefault(); this.lost = true; });
    canvas.addEventListener('webglcontextrestored', () => {
      this.lost = false;
      this.setUp();
      if (onLost) onLost();
    });
    this.setUp();
  }

  // Gives the context back (the canvas then takes no other kind of context: the page makes a
  // fresh canvas for the compositor).
  release() {
    const lose = this.gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  }

  // What draws: the browser's name for its drawing device (SwiftShader without a GPU).
  get device() {
    const info = this.gl.getExtension('WEBGL_debug_renderer_info');
    return info ? this.gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : this.gl.getParameter(this.gl.RENDERER);
  }

  setUp() {
    const gl = this.gl;
    const shader = (kind, source) => {
      const s = gl.createShader(kind);
      gl.shaderSource(s, source);
      gl.compileShader(s);
      if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error('WebGL2 shader: ' + gl.getShaderInfoLog(s));
      return s;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, VertexShader));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER, FragmentShader));
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error('WebGL2 program: ' + gl.getProgramInfoLog(program));
    gl.useProgram(program);
    this.size = gl.getUniformLocation(program, 'size');
    gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
    const vao = gl.createVertexArray();
    gl.bindVertexArray(vao);
    this.vertices = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    const attribute = (name, n, type, normalized, offset) => {
      const at = gl.getAttribLocation(program, name);
      gl.enableVertexAttribArray(at);
      gl.vertexAttribPointer(at, n, type, normalized, VertexBytes, offset);
    };
    attribute('position', 2, gl.FLOAT, false, 0);
    attribute('uv', 2, gl.FLOAT, false, 8);
    attribute('tint', 4, gl.UNSIGNED_BYTE, true, 16);
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.enable(gl.SCISSOR_TEST);
    gl.activeTexture(gl.TEXTURE0);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    this.textures = new Map();
    const white = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, white);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    this.textures.set(0, white);
    this.nearest = gl.createSampler();
    gl.samplerParameteri(this.nearest, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.samplerParameteri(this.nearest, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.samplerParameteri(this.nearest, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.samplerParameteri(this.nearest, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    this.mode = 0;
    this.bound = white;
    this.width = this.height = 0;
  }

  // Draws the frame of `wordCount` words at `words` and `vertexCount` vertices at `vertices`
  // (byte addresses in `memory`). False when it is not for the canvas's size (drawn next time).
  draw(memory, words, wordCount, vertices, vertexCount) {
    if (this.lost || !words) return false;
    const gl = this.gl;
    const w32 = new Uint32Array(memory.buffer, words, wordCount);
    const u8 = new Uint8Array(memory.buffer);
    if (w32[0] !== Op.Frame) return false;
    const W = w32[1], H = w32[2];
    if (W !== this.canvas.width || H !== this.canvas.height) return false;
    if (W !== this.width || H !== this.height) {
      this.width = W;
      this.height = H;
      gl.viewport(0, 0, W, H);
      gl.uniform2f(this.size, W, H);
    }
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    if (vertexCount > 0) gl.bufferData(gl.ARRAY_BUFFER, u8, gl.STREAM_DRAW, vertices, vertexCount * VertexBytes);
    let clip = [0, 0, W, H];
    const setMode = (flags) => {
      const changed = flags ^ this.mode;
      if (changed & Opaque) { if (flags & Opaque) gl.disable(gl.BLEND); else gl.enable(gl.BLEND); }
      if (changed & Exact) gl.bindSampler(0, flags & Exact ? this.nearest : null);
      this.mode = flags;
    };
    setMode(0);
    const scissor = (x, y, w, h) => gl.scissor(x, H - y - h, w, h);
    const bind = (texture) => { if (texture !== this.bound) { gl.bindTexture(gl.TEXTURE_2D, texture); this.bound = texture; } };
    for (let i = 3; i < wordCount;) {
      switch (w32[i]) {
        case Op.Upload: {
          const id = w32[i + 1], tw = w32[i + 2], th = w32[i + 3], at = w32[i + 4], format = w32[i + 5];
          let texture = this.textures.get(id);
          if (!texture) { texture = gl.createTexture(); this.textures.set(id, texture); }
          bind(texture);
          gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, format === Straight);
          gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, tw, th, 0, gl.RGBA, gl.UNSIGNED_BYTE, u8, at);
          gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
          gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
          gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
          if (format === Straight) {
            // Pictures are shown smaller than drawn, often by half or more: mipmaps keep them
            // smooth. From the nearest level only: without a GPU, blending two levels costs a
            // fifth of the frame rate, and the difference hardly shows.
            gl.generateMipmap(gl.TEXTURE_2D);
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_NEAREST);
          } else {
            gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
          }
          i += 6;
          break;
        }
        case Op.Drop: {
          const texture = this.textures.get(w32[i + 1]);
          if (texture) {
            if (texture === this.bound) this.bound = null;
            gl.deleteTexture(texture);
            this.textures.delete(w32[i + 1]);
          }
          i += 2;
          break;
        }
        case Op.Fill: {
          const c = w32[i + 5];
          scissor(w32[i + 1], w32[i + 2], w32[i + 3], w32[i + 4]);
          gl.clearColor((c & 255) / 255, ((c >>> 8) & 255) / 255, ((c >>> 16) & 255) / 255, 1);
          gl.clear(gl.COLOR_BUFFER_BIT);
          scissor(...clip);
          i += 6;
          break;
        }
        case Op.Clip:
          clip = [w32[i + 1], w32[i + 2], w32[i + 3], w32[i + 4]];
          scissor(...clip);
          i += 5;
          break;
        case Op.Mode:
          setMode(w32[i + 1]);
          i += 2;
          break;
        case Op.Draw:
          bind(this.textures.get(w32[i + 1]) || this.textures.get(0));
          gl.drawArrays(gl.TRIANGLES, w32[i + 2], w32[i + 3]);
          i += 4;
          break;
        default:
          throw new Error('orvalith: a draw buffer word the page does not know: ' + w32[i]);
      }
    }
    return true;
  }

  // What the canvas shows now, RGBA rows from the top (read in the task that drew it).
  pixels() {
    const gl = this.gl, W = this.canvas.width, H = this.canvas.height;
    const raw = new Uint8Array(W * H * 4);
    gl.readPixels(0, 0, W, H, gl.RGBA, gl.UNSIGNED_BYTE, raw);
    const out = new Uint8ClampedArray(W * H * 4);
    for (let y = 0; y < H; ++y) out.set(raw.subarray((H - 1 - y) * W * 4, (H - y) * W * 4), y * W * 4);
    return out;
  }
}
