// The audio worklet that paces the machine: it plays the buffers the page sends, at the
// machine's 22,050 samples a second whatever the output's own rate, and tells the page each
// time it has finished one, as a sound card hands a buffer back. With nothing queued it plays
// silence and waits: the machine then stands still rather than catch up later.
class QorvaPacer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.queue = [];
    this.position = 0;
    this.step = options.processorOptions.sourceRate / sampleRate;
    this.port.onmessage = (event) => this.queue.push(event.data);
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let i = 0;
    let finished = 0;
    while (i < out.length && this.queue.length) {
      const buffer = this.queue[0];
      if (this.step === 1) {
        // The machine's own rate: whole runs of samples at once.
        const count = Math.min(out.length - i, buffer.length - this.position);
        out.set(buffer.subarray(this.position, this.position + count), i);
        i += count;
        this.position += count;
      } else {
        out[i++] = buffer[Math.floor(this.position)];
        this.position += this.step;
      }
      if (this.position >= buffer.length) {
        this.position -= buffer.length;
        this.queue.shift();
        ++finished;
      }
    }
    out.fill(0, i);
    if (finished) this.port.postMessage(finished);
    return true;
  }
}

registerProcessor('qorva-pacer', QorvaPacer);
